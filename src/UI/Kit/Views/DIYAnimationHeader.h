#pragma once
#include <QImage>
#include "QpLayoutConstraint.h"
#include "QpRefreshHeader.h"

class QpTransformView;

// A pull-to-refresh header that draws its own animation: a red sun that turns with the pull and
// spins while the header is armed, and a blue square that grows and slides in diagonally as the
// list is pulled down. 70 points high.
class DIYAnimationHeader : public QpRefreshHeader {
    Q_OBJECT
public:
    static constexpr int kHeight = 70;
    static constexpr qint64 kSpinMs = 900;

    explicit DIYAnimationHeader(QWidget* parent = nullptr);

    QpTransformView* animationSun();   // made on first use
    QImage imageSun();                  // a red circle with its horizontal diameter, 50 points
    QpTransformView* animationX();     // made on first use
    QpLayoutConstraint::Ptr animationXLeft() const { return m_left; }
    QpLayoutConstraint::Ptr animationXTop() const { return m_top; }

    void setState(QpRefreshState state) override;
    void setPullingPercent(qreal percent) override;

protected:
    void prepare() override;

private:
    QpTransformView* m_sun = nullptr;
    QpTransformView* m_square = nullptr;
    QImage m_imageSun;
    QpLayoutConstraint::Ptr m_left;
    QpLayoutConstraint::Ptr m_top;
};
