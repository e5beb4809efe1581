#pragma once
#include "QpButton.h"

// A sort-bar button: with an image, the title, a 5-point gap and the image form one group centred
// in the button; without one, the title is centred.
class TopSortViewButton : public QpButton {
    Q_OBJECT
public:
    static constexpr int kGap = 5;
    using QpButton::QpButton;

    qreal titleWidth() const;   // measured with the button's font
    qreal imageWidth() const;   // in points

protected:
    QRect imageRectForContentRect(const QRect& content) const override;
    QRect titleRectForContentRect(const QRect& content) const override;

private:
    qreal groupLeft(const QRect& content) const;
};
