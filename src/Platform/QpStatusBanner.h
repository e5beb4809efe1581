#pragma once
#include <QString>
#include <QWidget>

class QpTimer;

// The status-bar banner: a thin bar across the top of the key window that shows one line of text
// for a while, in a named style. There is one banner per window: showing a text while another is
// up replaces it and starts its time again. Its time follows QpClock, so tests drive it with the
// manual clock. Without a key window nothing is shown.
class QpStatusBanner : public QWidget {
    Q_OBJECT
public:
    static const QString kStyleDefault;   // "default": dark bar, white text
    static const QString kStyleWarning;   // "warning": amber bar, dark text

    static constexpr int kHeight = 20;    // the status bar's height

    // Shows `text` for `seconds` in the named style (an unknown name draws as the default style).
    static void showWithStatus(const QString& text, double seconds, const QString& style = kStyleDefault);
    // Whether a banner is on screen now.
    static bool isVisibleNow();
    // Takes the banner away at once.
    static void dismiss();
    // The key window's banner, or nullptr when it never showed one.
    static QpStatusBanner* current();

    QString text() const { return m_text; }
    QString styleName() const { return m_style; }
    bool isShowing() const { return m_showing; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit QpStatusBanner(QWidget* window);
    void present(const QString& text, qint64 durationMs, const QString& style);
    void conceal();

    QString m_text;
    QString m_style;
    bool m_showing = false;
    QpTimer* m_timer = nullptr;
};
