/*
 * Screen size comes from the window. Scale is a process-wide value that starts at 2.0 until
 * setScale stores a positive one.
 */
#include "QpScreen.h"
#include "QpWindow.h"

namespace {
qreal& scaleRef() { static qreal s = 2.0; return s; }
}

QRect QpScreen::bounds() { return QRect(QPoint(0, 0), QpWindow::screenSize()); }
int QpScreen::width() { return QpWindow::screenSize().width(); }
int QpScreen::height() { return QpWindow::screenSize().height(); }
qreal QpScreen::scale() { return scaleRef(); }
void QpScreen::setScale(qreal scale) {
    if (scale > 0) scaleRef() = scale;
}
