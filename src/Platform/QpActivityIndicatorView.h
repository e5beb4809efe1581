/*
 * Declares the spinner widget: a style, a colour and an animating flag, with paint phase and timer
 * kept private. Mouse events pass through to the widgets beneath it.
 */
#pragma once
#include <QColor>
#include <QWidget>

class QpTimer;

// A spinning activity wheel. It turns on QpClock timers and hides while stopped.
class QpActivityIndicatorView : public QWidget {
    Q_OBJECT
public:
    // WhiteLarge is 37 px square; White and Gray are 20 px. Gray uses the spinner grey and the
    // others the light text colour.
    enum class Style { WhiteLarge, White, Gray };

    explicit QpActivityIndicatorView(Style style = Style::White, QWidget* parent = nullptr);

    Style style() const { return m_style; }
    void setStyle(Style style);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    bool hidesWhenStopped() const { return m_hides; }
    void setHidesWhenStopped(bool hides);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style m_style;
    QColor m_color;
    bool m_animating = false;
    // Defaults to true, so a stopped spinner is hidden unless this is cleared.
    bool m_hides = true;
    // Index of the faintest spoke, always 0..11.
    int m_phase = 0;
    QpTimer* m_timer = nullptr;
};
