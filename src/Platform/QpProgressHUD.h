#pragma once
#include <QPointer>
#include <QWidget>

class QpLabel;
class QpActivityIndicatorView;
class QpTimer;

// A progress indicator over a view: a rounded dark box with an activity wheel and a label
// (Indeterminate), or text only with a smaller, multi-line details text (Text). It covers the
// whole view; with user interaction off, touches pass through to what lies beneath.
class QpProgressHUD : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Indeterminate, Text };

    explicit QpProgressHUD(QWidget* view);
    // A new indicator added to `view` and shown.
    static QpProgressHUD* showHUDAddedTo(QWidget* view, bool animated);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QString labelText() const;
    void setLabelText(const QString& text);
    QString detailsLabelText() const;
    void setDetailsLabelText(const QString& text);
    qreal margin() const { return m_margin; }
    void setMargin(qreal margin);
    bool removeFromSuperViewOnHide() const { return m_removeOnHide; }
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }
    bool isUserInteractionEnabled() const { return m_interactive; }
    void setUserInteractionEnabled(bool enabled);
    bool wasAnimated() const { return m_animated; }

    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, qint64 afterDelayMs);   // later, on the QpClock
    QRect boxRect() const { return m_box; }

Q_SIGNALS:
    void hidden();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    Mode m_mode = Mode::Indeterminate;
    QpLabel* m_label = nullptr;
    QpLabel* m_details = nullptr;
    QpActivityIndicatorView* m_spinner = nullptr;
    qreal m_margin = 20;
    bool m_removeOnHide = false;
    bool m_interactive = true;
    bool m_animated = false;
    QRect m_box;
    QpTimer* m_hideTimer = nullptr;
};
