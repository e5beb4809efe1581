#pragma once
#include <QRect>

// The main screen: its size in points (the window size) and its scale (pixels per point).
// Tests set 320 or 375 points wide and scale 2 or 3.
class QpScreen {
public:
    static QRect bounds();
    static int width();
    static int height();
    static qreal scale();
    static void setScale(qreal scale);   // values <= 0 are ignored
    static qreal onePixel() { return 1.0 / scale(); }
};
