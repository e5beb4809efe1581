#pragma once
#include "QpButton.h"

// A button that shows its image above its title: the image centred across the width at two
// thirds of its own height, the title centred on a line 10 points below the image.
class QpButtonImageAbove : public QpButton {
    Q_OBJECT
public:
    using QpButton::QpButton;

    QSize sizeHint() const override;

protected:
    QRect imageRectForContentRect(const QRect& content) const override;
    QRect titleRectForContentRect(const QRect& content) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QSize imageSize() const;
};
