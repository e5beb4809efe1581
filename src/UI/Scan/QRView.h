#pragma once
#include <QSizeF>
#include <QWidget>

class QpImageView;
class QpTimer;

// The scanner's overlay: a shade over everything but the clear window in its centre, the window's
// white outline and red corner marks, and the red line that runs down the window, 1 pt every 10 ms,
// jumping back to the top once it passes 4 pt above the bottom.
class QRView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTickMs = 10;

    explicit QRView(QWidget* parent = nullptr);

    QSizeF transparentArea() const { return m_transparentArea; }
    void setTransparentArea(const QSizeF& size);
    // The clear window, centred on the overlay.
    QRectF windowRect() const;

    QpImageView* qrLine() const { return m_qrLine; }
    qreal qrLineY() const { return m_qrLineY; }
    QpTimer* lineTimer() const { return m_timer; }

    // Where the line goes after it has reached `lineY`, on an overlay `overlayHeight` high with a
    // window `windowHeight` high: 1 pt lower, or back to the window's top (plus 1) once past the bottom.
    static qreal nextLineY(qreal lineY, qreal overlayHeight, qreal windowHeight);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void startLine();
    void tick();

    QSizeF m_transparentArea;
    QpImageView* m_qrLine = nullptr;
    QpTimer* m_timer = nullptr;
    qreal m_qrLineY = 0;
};
