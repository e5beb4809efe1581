#pragma once
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QVBoxLayout;

// An alert or action sheet shown over the key window. Showing never blocks: the closure gets
// the index of the pressed button later. Tests find visible alerts and press buttons directly.
class QpAlertView : public QWidget {
    Q_OBJECT
public:
    enum class Style { Alert, ActionSheet };
    using Handler = std::function<void(int buttonIndex)>;

    // Buttons are indexed in the order given here.
    QpAlertView(const QString& title, const QString& message, const QStringList& buttonTitles,
                Style style = Style::Alert, int cancelButtonIndex = -1);

    // Alert: the cancel button (when given) has index 0, the others follow.
    static QpAlertView* alert(const QString& title, const QString& message, const QString& cancelButtonTitle,
                              const QStringList& otherButtonTitles);
    // Action sheet: destructive button (when given) first, then the others, the cancel button last.
    static QpAlertView* actionSheet(const QString& title, const QString& cancelButtonTitle,
                                    const QString& destructiveButtonTitle, const QStringList& otherButtonTitles);

    void show(Handler handler = {});
    void dismissWithClickedButtonIndex(int index);   // calls the handler once; out-of-range just closes

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QStringList buttonTitles() const { return m_buttons; }
    int cancelButtonIndex() const { return m_cancelIndex; }
    Style style() const { return m_style; }

    static QList<QpAlertView*> visibleAlerts();
    static QpAlertView* topAlert();

Q_SIGNALS:
    void dismissed(int buttonIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kSheetGap = 6;   // between a sheet's actions and its cancel button
    void build();
    void relayout();
    QString m_title, m_message;
    QStringList m_buttons;
    Style m_style;
    int m_cancelIndex;
    int m_destructiveIndex = -1;   // an action sheet's destructive button, the only red one
    Handler m_handler;
    QWidget* m_box = nullptr;
    bool m_done = false;
};
