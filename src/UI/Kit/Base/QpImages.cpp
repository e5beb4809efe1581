/*
 * Draws the application's icons, placeholders and backgrounds in code with QPainter and serves
 * them as images by name. Each drawing factory returns a closure that holds its colours and
 * options. The entries table pairs each name with a canvas size in points and one such closure.
 * QpImages::named asks QpImage::named for a bundled picture first, then its cache of drawn images,
 * and only then renders the table's closure onto a 2x premultiplied ARGB image and caches it. The
 * table and the cache are function-local statics shared by all callers, and a drawn image stays
 * cached for the rest of the run.
 */
#include "QpImages.h"
#include "QpImage.h"
#include "QpNavigationBar.h"
#include "QpPalette.h"
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

// Short names for the palette colours the drawings use most.
const QColor kDark = QpPalette::kTextDark;
const QColor kGray = QpPalette::kTextGrey;
const QColor kLight = QpPalette::kTextPlaceholder;
const QColor kYellow = QpPalette::kMarkYellow;
const QColor kRed = QpPalette::kBrandRed;
const QColor kWhite = QpPalette::kWhite;
const QColor kGreen = QpPalette::kMessengerGreen;
// Pixels per point of every rendered image: a 22-point entry becomes a 44 by 44 pixel image with
// device pixel ratio 2, so it still lays out at 22 points.
constexpr qreal kScale = 2.0;

using Drawing = std::function<void(QPainter&)>;

// One table row: the canvas size in points and the closure that paints it. The closure has to stay
// inside that size, since anything drawn outside the image is lost.
struct Entry {
    QSize size;   // points
    Drawing draw;
};

// Pen for outline glyphs. Round caps make a drawPoint call render as a round dot as wide as the
// pen and soften open line ends; round joins smooth the corners of polylines.
QPen line(const QColor& color, qreal width) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Each drawing works in points on a canvas of the entry's size.

// The navigation bar's own back arrow, so that every back item looks the same.
Drawing backArrow(const QColor& color) {
    // Only the colour varies here. The shape and its extent come from QpNavigationBar, which is
    // why the plain back entry takes its canvas side from kBackIndicatorSide.
    return [color](QPainter& p) { QpNavigationBar::drawBackIndicator(p, color); };
}

Drawing moreDots(const QColor& color) {
    return [color](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // Three dots of radius 2.1 at x 4.5, 11 and 17.5, spaced 6.5 apart and centred on x 11,
        // the middle of the 22-point canvas.
        for (qreal x : {4.5, 11.0, 17.5}) p.drawEllipse(QPointF(x, 11), 2.1, 2.1);
    };
}

// A bar icon for a see-through bar over a picture: the 22-point icon on a dimmed disc of 30 points, so
// that it reads on any picture.
Drawing onDisc(const Drawing& icon) {
    // The disc is painted first so the icon lies over it. Translating by 4 centres a 22-point icon
    // on the 30-point disc, because (30 - 22) / 2 = 4.
    return [icon](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QpPalette::kDim);
        p.drawEllipse(QRectF(0, 0, 30, 30));
        p.translate(4, 4);
        icon(p);
    };
}

Drawing mapPin(const QColor& color) {
    // The outline runs from the tip at the bottom up the left side, over the top as a half circle
    // and back down to the tip. The hole is subtracted from the path rather than painted over it,
    // so whatever lies behind the image shows through.
    return [color](QPainter& p) {
        QPainterPath pin;
        pin.moveTo(11, 20.5);
        pin.cubicTo(7, 15.5, 4, 12.5, 4, 8.8);
        // Starts at the left of the circle centred on (11, 8.8) and sweeps 180 degrees clockwise
        // over its top to the right side. The hole below uses the same centre.
        pin.arcTo(QRectF(4, 1.8, 14, 14), 180, -180);
        pin.cubicTo(18, 12.5, 15, 15.5, 11, 20.5);
        pin.closeSubpath();
        QPainterPath hole;
        hole.addEllipse(QPointF(11, 8.8), 2.6, 2.6);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(pin.subtracted(hole));
    };
}

// A circular arrow (three quarters of a ring with a head): "locate again".
Drawing circleArrow(const QColor& color) {
    // Arc angles are in sixteenths of a degree. The ring starts at the top (90) and sweeps 270
    // degrees anticlockwise, which leaves the top-right quarter open. The head's triangle points
    // right from where the arc begins, at (8, 3).
    return [color](QPainter& p) {
        p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
        QPainterPath head;
        head.moveTo(8, 0.8);
        head.lineTo(11.2, 3);
        head.lineTo(8, 5.2);
        head.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(head);
    };
}

Drawing magnifier(const QColor& color) {
    // The handle starts at (10.2, 10.2), just beyond the point where the 4.6-radius ring crosses
    // the diagonal (about 6.8 + 3.25). It runs out to (14, 14) in the 16-point canvas.
    return [color](QPainter& p) {
        p.setPen(line(color, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(6.8, 6.8), 4.6, 4.6);
        p.drawLine(QPointF(10.2, 10.2), QPointF(14, 14));
    };
}

Drawing house(const QColor& color) {
    return [color](QPainter& p) {
        // Three open polylines: the roof's peak, the walls with an open top under the eaves, and
        // the door standing on the floor line at y 18.5.
        p.setPen(line(color, 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(2.5, 11), QPointF(11, 3.5), QPointF(19.5, 11)}));
        p.drawPolyline(QPolygonF({QPointF(5.5, 9), QPointF(5.5, 18.5), QPointF(16.5, 18.5), QPointF(16.5, 9)}));
        p.drawPolyline(QPolygonF({QPointF(9, 18.5), QPointF(9, 13.5), QPointF(13, 13.5), QPointF(13, 18.5)}));
    };
}

Drawing share(const QColor& color) {
    // The tray is a box whose top is open between x 8 and 14. That gap leaves room for the arrow
    // shaft at x 11 to rise out of the tray up to the head at y 2.5.
    return [color](QPainter& p) {
        p.setPen(line(color, 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(8, 8.5), QPointF(4.5, 8.5), QPointF(4.5, 19), QPointF(17.5, 19),
                                  QPointF(17.5, 8.5), QPointF(14, 8.5)}));
        p.drawLine(QPointF(11, 2.5), QPointF(11, 13.5));
        p.drawPolyline(QPolygonF({QPointF(7.5, 6), QPointF(11, 2.5), QPointF(14.5, 6)}));
    };
}

Drawing detailList(const QColor& color) {
    // A rounded sheet with three rules spaced 3.5 points apart, each inset 3.5 points from the
    // sheet's sides.
    return [color](QPainter& p) {
        p.setPen(line(color, 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(4.5, 2.5, 13, 17), 2, 2);
        for (qreal y : {7.5, 11.0, 14.5}) p.drawLine(QPointF(8, y), QPointF(14, y));
    };
}

Drawing infoCircle(const QColor& color) {
    // The stem is stroked with the outline pen. The dot above it is filled with no pen, so its 1.3
    // radius is its true size.
    return [color](QPainter& p) {
        p.setPen(line(color, 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(11, 11), 8.2, 8.2);
        p.drawLine(QPointF(11, 10), QPointF(11, 15.5));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(11, 6.8), 1.3, 1.3);
    };
}

Drawing checkMark(const QColor& color) {
    // A tick drawn with a 2-point pen. Its corner is at (5.8, 11), with a short arm to the left
    // and a long arm rising to (12, 3) in the 14-point canvas.
    return [color](QPainter& p) {
        p.setPen(line(color, 2));
        p.drawPolyline(QPolygonF({QPointF(2, 7.5), QPointF(5.8, 11), QPointF(12, 3)}));
    };
}

// Filter and sort bars: a chevron pointing up or down, the up-and-down ordering arrows with one
// of them lit, and a funnel.
Drawing chevron(const QColor& color, bool up) {
    return [color, up](QPainter& p) {
        p.setPen(line(color, 1.5));
        p.setBrush(Qt::NoBrush);
        // The apex sits at top and the two ends at bottom. For up, the apex is at y 4 and the ends
        // at y 8, so the chevron points up; for down the values swap to apex 8 and ends 4.
        const qreal top = up ? 4 : 8, bottom = up ? 8 : 4;
        p.drawPolyline(QPolygonF({QPointF(2.5, bottom), QPointF(6, top), QPointF(9.5, bottom)}));
    };
}

Drawing orderArrows(const QColor& upColor, const QColor& downColor) {
    // Two filled triangles: the up one spans y 1.5 to 6 and the down one y 8 to 12.5, leaving a
    // 2-point gap in the 14-point canvas. Each has its own colour, so one can be lit red while the
    // other stays light.
    return [upColor, downColor](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(upColor);
        p.drawPolygon(QPolygonF({QPointF(1, 6), QPointF(4.5, 1.5), QPointF(8, 6)}));
        p.setBrush(downColor);
        p.drawPolygon(QPolygonF({QPointF(1, 8), QPointF(4.5, 12.5), QPointF(8, 8)}));
    };
}

Drawing funnel(const QColor& color) {
    // drawPolygon closes the outline from the stem's left foot back to the rim, so these six
    // points make the whole funnel.
    return [color](QPainter& p) {
        p.setPen(line(color, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(QPolygonF({QPointF(1.5, 2), QPointF(12.5, 2), QPointF(8.2, 7.5), QPointF(8.2, 12.5),
                                 QPointF(5.8, 11), QPointF(5.8, 7.5)}));
    };
}

// A signal fan struck through: the failed-load placeholder.
Drawing noSignal(const QColor& color) {
    return [color](QPainter& p) {
        // Three arcs of radius 16, 32 and 48 share the centre (50, 72). Each spans 45 to 135
        // degrees, so the fan opens upwards, and a dot of radius 6 marks its centre.
        const QPointF c(50, 72);
        p.setPen(line(color, 6));
        p.setBrush(Qt::NoBrush);
        for (qreal r : {16.0, 32.0, 48.0}) p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(c, 6, 6);
        // A gap is cut out of the fan along the stroke before the stroke is drawn.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        // Clear mode erases every pixel the pen covers whatever the pen's colour, so only the
        // 14-point width decides how wide a band of the fan and dot is removed.
        p.setPen(line(QpPalette::kClear, 14));
        p.drawLine(QPointF(22, 18), QPointF(80, 84));
        // Composition has to return to SourceOver before the visible stroke, or that stroke would
        // erase pixels too. Because a 6-point stroke lies inside the 14-point cleared band, a
        // 4-point gap is left on each side of the line.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(line(color, 6));
        p.drawLine(QPointF(22, 18), QPointF(80, 84));
    };
}

// An empty order sheet: the empty-list placeholder.
Drawing emptySheet(const QColor& color) {
    return [color](QPainter& p) {
        // A rounded board 60 by 76, with a clip 28 wide that straddles its top edge at y 14, and
        // three rules 14 points apart.
        p.setPen(line(color, 5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(20, 14, 60, 76), 7, 7);
        p.drawRoundedRect(QRectF(36, 8, 28, 12), 4, 4);
        for (qreal y : {38.0, 52.0, 66.0}) p.drawLine(QPointF(32, y), QPointF(68, y));
    };
}

// Share targets of the share panel: a white glyph on a green tile.
Drawing shareTile(bool timeline) {
    // The green rounded square is shared by both targets. The flag then picks the aperture, which
    // returns early, or the two speech bubbles.
    return [timeline](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawRoundedRect(QRectF(0, 0, 56, 56), 12, 12);
        if (timeline) {
            // An aperture: a ring cut by six blades.
            p.setPen(line(kWhite, 3));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(28, 28), 15, 15);
            // Each blade is drawn around the ring's centre at (28, 28) and turned a further 60
            // degrees, so six blades go once round. Save and restore undo each translation and
            // rotation, so these do not add up from one blade to the next.
            for (int k = 0; k < 6; ++k) {
                p.save();
                p.translate(28, 28);
                p.rotate(60.0 * k);
                p.drawLine(QPointF(-6, -5.5), QPointF(9, -12));
                p.restore();
            }
            return;
        }
        // Two speech bubbles.
        p.setBrush(kWhite);
        p.drawEllipse(QRectF(9, 12, 26, 21));
        p.drawPolygon(QPolygonF({QPointF(14, 29), QPointF(12, 37), QPointF(20, 32)}));
        // The second bubble is cut out of the first with a green ellipse 2 points larger on each
        // side than the white one drawn into it, which leaves a green border between the two
        // bubbles.
        p.setBrush(kGreen);
        p.drawEllipse(QRectF(22.5, 21.5, 26, 21));
        p.setBrush(kWhite);
        p.drawEllipse(QRectF(24.5, 23.5, 22, 17));
        p.drawPolygon(QPolygonF({QPointF(41, 38), QPointF(44, 44), QPointF(36, 40)}));
        p.setBrush(kGreen);
        // The eyes are green dots punched into the white bubbles: two in the first bubble at y 20
        // and two in the second at y 31.
        for (qreal x : {16.5, 25.5}) p.drawEllipse(QPointF(x, 20), 1.8, 1.8);
        for (qreal x : {31.5, 39.5}) p.drawEllipse(QPointF(x, 31), 1.6, 1.6);
    };
}

// Picture placeholders: a light frame with hills and a sun, shown while a web image loads.
Drawing envelope(const QColor& color) {
    // The flap's V runs from one point inside each top corner of the 2-to-20 box down to 8 points
    // below its top at the centre, x 11.
    return [color](QPainter& p) {
        p.setPen(line(color, 1.6));
        p.setBrush(Qt::NoBrush);
        const QRectF box(2, 5, 18, 13);
        p.drawRoundedRect(box, 1.5, 1.5);
        p.drawPolyline(QPolygonF{box.topLeft() + QPointF(1, 1), QPointF(box.center().x(), box.top() + 8), box.topRight() + QPointF(-1, 1)});
    };
}

Drawing picturePlaceholder(const QSizeF& size) {
    return [size](QPainter& p) {
        const qreal w = size.width(), h = size.height();
        p.setPen(Qt::NoPen);
        p.setBrush(QpPalette::kImageGround);
        p.drawRect(QRectF(0, 0, w, h));
        // The ground fills the whole size, and the glyph scales with one sixth of the shorter
        // side. For 120 by 90, u is 15 and the centre is (60, 45), so the hills span x 27 to 93
        // and the sun sits at (76.5, 31.5) with radius 6.75.
        const qreal u = qMin(w, h) / 6;   // the glyph's unit, centred
        const QPointF c(w / 2, h / 2);
        QPainterPath hills;
        hills.moveTo(c + QPointF(-2.2 * u, 1.4 * u));
        hills.lineTo(c + QPointF(-0.8 * u, -0.4 * u));
        hills.lineTo(c + QPointF(0.2 * u, 0.8 * u));
        hills.lineTo(c + QPointF(0.9 * u, 0.1 * u));
        hills.lineTo(c + QPointF(2.2 * u, 1.4 * u));
        hills.closeSubpath();
        p.setBrush(kLight);
        p.drawPath(hills);
        p.drawEllipse(c + QPointF(1.1 * u, -0.9 * u), 0.45 * u, 0.45 * u);
    };
}

// Form pictures: the submit button's background, the avatar placeholder and the scan button of an
// input row.
// Also the order status badges (the status text lies over them).
Drawing roundedFill(const QColor& color, const QSizeF& size, qreal radius) {
    // The fill covers exactly the size passed in, starting at the origin. Table rows give the same
    // size to the entry and to this call, so the fill reaches the edges of the canvas.
    return [color, size, radius](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    };
}

Drawing userSilhouette(const QColor& back, const QColor& figure) {
    // The clip to the disc is what shapes the shoulders. The body ellipse runs from y 50 to 100,
    // past the 80-point canvas, and only the part inside the circle stays; the clip lasts to the
    // end of this closure.
    return [back, figure](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(back);
        p.drawEllipse(QRectF(0, 0, 80, 80));
        QPainterPath clip;
        clip.addEllipse(QRectF(0, 0, 80, 80));
        p.setClipPath(clip);
        p.setBrush(figure);
        p.drawEllipse(QPointF(40, 31), 14, 14);
        p.drawEllipse(QRectF(14, 50, 52, 50));
    };
}

// The profile menu's icons: a coloured round tile with a white line sign, 22 points.
Drawing menuTile(const QColor& color, const QString& kind) {
    // The tile and its white line sign share one pen. The kind string picks the sign by exact
    // match, and any kind without its own branch, such as the table's "help", falls through to the
    // final branch: a ring with a hooked arc over a dot.
    return [color, kind](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(0, 0, 22, 22), 5, 5);
        p.setPen(line(kWhite, 1.6));
        p.setBrush(Qt::NoBrush);
        if (kind == u"wallet"_s) {
            p.drawRoundedRect(QRectF(4, 6, 14, 11), 2, 2);
            p.drawLine(QPointF(13, 11.5), QPointF(18, 11.5));
        } else if (kind == u"truck"_s) {
            p.drawRect(QRectF(3.5, 7, 9, 7));
            p.drawPolyline(QPolygonF{{12.5, 9}, {16, 9}, {18.5, 12}, {18.5, 14}, {12.5, 14}});
            p.drawEllipse(QPointF(7, 16), 1.5, 1.5);
            p.drawEllipse(QPointF(15.5, 16), 1.5, 1.5);
        } else if (kind == u"switch"_s) {
            p.drawPolyline(QPolygonF{{5, 8}, {17, 8}, {14, 5}});
            p.drawPolyline(QPolygonF{{17, 14}, {5, 14}, {8, 17}});
        } else if (kind == u"merge"_s) {
            p.drawPolyline(QPolygonF{{5, 5}, {11, 11}, {17, 5}});
            p.drawLine(QPointF(11, 11), QPointF(11, 18));
        } else if (kind == u"points"_s) {
            p.drawEllipse(QRectF(5, 5, 12, 12));
            p.drawLine(QPointF(8.5, 11), QPointF(13.5, 11));
            p.drawLine(QPointF(11, 8.5), QPointF(11, 13.5));
        } else if (kind == u"card"_s) {
            p.drawRoundedRect(QRectF(3.5, 6, 15, 10), 2, 2);
            p.drawLine(QPointF(3.5, 9.5), QPointF(18.5, 9.5));
        } else if (kind == u"voucher"_s) {
            p.drawRoundedRect(QRectF(3.5, 6, 15, 10), 2, 2);
            p.drawLine(QPointF(13, 7.5), QPointF(13, 9.5));
            p.drawLine(QPointF(13, 12.5), QPointF(13, 14.5));
        } else if (kind == u"recharge"_s) {
            p.drawEllipse(QRectF(4, 4, 14, 14));
            p.drawPolyline(QPolygonF{{8, 10.5}, {11, 7.5}, {14, 10.5}});
            p.drawLine(QPointF(11, 7.5), QPointF(11, 15));
        } else if (kind == u"gift"_s) {
            p.drawRect(QRectF(4.5, 9, 13, 8.5));
            p.drawLine(QPointF(3.5, 9), QPointF(18.5, 9));
            p.drawLine(QPointF(11, 6), QPointF(11, 17.5));
            // The bow's loops are the upper halves of two 4 by 5 ellipses that meet at x 11, above
            // the lid line at y 9.
            p.drawArc(QRectF(7, 4, 4, 5), 0, 180 * 16);
            p.drawArc(QRectF(11, 4, 4, 5), 0, 180 * 16);
        } else if (kind == u"lock"_s) {
            p.drawRoundedRect(QRectF(5, 10, 12, 8), 1.5, 1.5);
            // The shackle is the upper half of a 7 by 10 ellipse. It ends at y 9.5, just above the
            // body's top at y 10.
            p.drawArc(QRectF(7.5, 4.5, 7, 10), 0, 180 * 16);
        } else if (kind == u"user"_s) {
            p.drawEllipse(QPointF(11, 8.5), 3.5, 3.5);
            p.drawArc(QRectF(5, 13, 12, 10), 0, 180 * 16);
        } else if (kind == u"trash"_s) {
            p.drawLine(QPointF(5, 7), QPointF(17, 7));
            p.drawLine(QPointF(9, 4.5), QPointF(13, 4.5));
            p.drawPolyline(QPolygonF{{6.5, 7}, {7.5, 18}, {14.5, 18}, {15.5, 7}});
        } else if (kind == u"refresh"_s) {
            // The ring starts at 60 degrees and sweeps 280, which leaves an 80-degree gap on the
            // right from 340 to 60 degrees. The arrowhead polyline sits at the arc's start, near
            // (14, 5.8).
            p.drawArc(QRectF(5, 5, 12, 12), 60 * 16, 280 * 16);
            p.drawPolyline(QPolygonF{{14, 3.5}, {14.5, 6.5}, {11.5, 7}});
        } else if (kind == u"about"_s) {
            p.drawEllipse(QRectF(4, 4, 14, 14));
            p.drawLine(QPointF(11, 10), QPointF(11, 15));
            // drawPoint with the 1.6-point round-capped pen makes the round dot over the stem.
            p.drawPoint(QPointF(11, 7.5));
        } else if (kind == u"pen"_s) {
            p.drawPolyline(QPolygonF{{6, 16}, {6.5, 13}, {14.5, 5}, {17, 7.5}, {9, 15.5}, {6, 16}});
        } else {
            p.drawEllipse(QRectF(4, 4, 14, 14));
            p.drawArc(QRectF(8.5, 7, 5, 5), -90 * 16, 270 * 16);
            p.drawPoint(QPointF(11, 15.5));
        }
    };
}

// The ground of a recharge option tile: a pale wash of the tile's colour with a band along its top.
Drawing optionTile(const QColor& color) {
    // A wash of the given colour at 8% opacity fills the 160 by 50 tile, and a 3-point band of the
    // full colour runs along its top. These sizes are fixed to match the table's entry.
    return [color](QPainter& p) {
        QColor wash = color;
        wash.setAlphaF(0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(wash);
        p.drawRect(QRectF(0, 0, 160, 50));
        p.setBrush(color);
        p.drawRect(QRectF(0, 0, 160, 3));
    };
}

// An order type icon: a coloured disc with one white character.
Drawing typeDisc(const QColor& color, const QString& glyph) {
    // The glyph is centred in the same 30-point square as the disc, in the application font at the
    // palette's body size, bold and white.
    return [color, glyph](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(0, 0, 30, 30));
        QFont font = QpPalette::applicationFont();
        font.setPointSizeF(QpPalette::kFontBody);
        font.setBold(true);
        p.setFont(font);
        p.setPen(kWhite);
        p.drawText(QRectF(0, 0, 30, 30), Qt::AlignCenter, glyph);
    };
}

Drawing scanFrame(const QColor& color) {
    return [color](QPainter& p) {
        p.setPen(line(color, 1.8));
        p.setBrush(Qt::NoBrush);
        // a and b are the near and far edges of the square, and k is the length of each corner
        // leg. The top-left corner, for example, runs from (3, 8) to (3, 3) to (8, 3), and the
        // centre line at y 11 stops 2.5 points inside each side.
        const qreal a = 3, b = 19, k = 5;
        p.drawPolyline(QPolygonF({QPointF(a, a + k), QPointF(a, a), QPointF(a + k, a)}));
        p.drawPolyline(QPolygonF({QPointF(b - k, a), QPointF(b, a), QPointF(b, a + k)}));
        p.drawPolyline(QPolygonF({QPointF(b, b - k), QPointF(b, b), QPointF(b - k, b)}));
        p.drawPolyline(QPolygonF({QPointF(a + k, b), QPointF(a, b), QPointF(a, b - k)}));
        p.drawLine(QPointF(5.5, 11), QPointF(16.5, 11));
    };
}

// Tab bar items: a house, a grid, a cart and a person, outlined; the selected form is red with a
// soft dot behind.
// Product pages: the up-to-top button, the favourite star, the allowed and refused pay ways and
// the no-access mark.
Drawing upToTop(const QColor& ground, const QColor& color) {
    return [ground, color](QPainter& p) {
        // The disc is inset 1 point in the 40-point canvas so its hairline edge is not cut off.
        // Inside it, a bar at y 12 sits above an arrowhead whose apex at (20, 17) is also where
        // the shaft starts, running down to y 30.
        p.setPen(line(QpPalette::kHairline, 1));
        p.setBrush(ground);
        p.drawEllipse(QRectF(1, 1, 38, 38));
        p.setPen(line(color, 2));
        p.drawLine(QPointF(12, 12), QPointF(28, 12));
        p.drawPolyline(QPolygonF({QPointF(13, 24), QPointF(20, 17), QPointF(27, 24)}));
        p.drawLine(QPointF(20, 17), QPointF(20, 30));
    };
}

Drawing roundMark(const QColor& color, bool allowed) {
    // The allowed mark draws a white tick and the refused mark a short white dash across the
    // middle, both over the coloured disc.
    return [color, allowed](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        p.setPen(line(QpPalette::kWhite, 1.8));
        if (allowed) p.drawPolyline(QPolygonF({QPointF(4, 8.2), QPointF(7, 11), QPointF(12, 5)}));
        else p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
    };
}

Drawing exclamation(const QColor& color) {
    return [color](QPainter& p) {
        // The stem and the dot both use an 8-point pen. The dot is a drawPoint that the round cap
        // turns into a disc 8 points across at y 70, below the stem's end at y 56.
        p.setPen(line(color, 5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(12, 12, 76, 76));
        p.setPen(line(color, 8));
        p.drawLine(QPointF(50, 30), QPointF(50, 56));
        p.drawPoint(QPointF(50, 70));
    };
}

Drawing tabItem(const QString& kind, bool selected) {
    return [kind, selected](QPainter& p) {
        // Selection alone sets the colour, red or grey. The kind picks the shape, and any kind
        // other than home, category or cart, such as the table's "user", draws the person.
        const QColor color = selected ? kRed : kGray;
        p.setPen(line(color, 1.6));
        p.setBrush(Qt::NoBrush);
        if (kind == QLatin1String("home")) {
            QPainterPath roof;
            roof.moveTo(2, 11);
            roof.lineTo(11, 3);
            roof.lineTo(20, 11);
            p.drawPath(roof);
            p.drawRect(QRectF(5, 10, 12, 10));
            p.drawRect(QRectF(9, 14, 4, 6));
        } else if (kind == QLatin1String("category")) {
            // Two rows and two columns of 7-point squares at 9-point steps, so each square's
            // origin is at 3 or 12 on each axis.
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c) p.drawRoundedRect(QRectF(3 + c * 9, 3 + r * 9, 7, 7), 1.5, 1.5);
        } else if (kind == QLatin1String("cart")) {
            QPainterPath cart;
            cart.moveTo(1.5, 3);
            cart.lineTo(5, 3);
            cart.lineTo(7.5, 14);
            cart.lineTo(18, 14);
            cart.lineTo(20, 6);
            cart.lineTo(6, 6);
            p.drawPath(cart);
            p.drawEllipse(QPointF(9, 18), 1.6, 1.6);
            p.drawEllipse(QPointF(16.5, 18), 1.6, 1.6);
        } else {
            p.drawEllipse(QRectF(7, 2.5, 8, 8));
            QPainterPath body;
            body.moveTo(3, 20);
            body.cubicTo(3, 13, 19, 13, 19, 20);
            p.drawPath(body);
        }
        // The soft dot is painted last, at 18% opacity of the red, so it lies over the middle of
        // the outline.
        if (selected) {
            QColor fill = color;
            fill.setAlphaF(0.18);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawEllipse(QRectF(6, 6, 10, 10));
        }
    };
}

// The tab bar's centre button: a red disc with a white scan frame.
Drawing tabScanButton() {
    return [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(QRectF(1, 1, 42, 42));
        p.setPen(line(kWhite, 2));
        // The frame's box runs from 13 to 31 in the 44-point canvas with 6-point corner legs,
        // centred on the disc at (22, 22). The line across it stops 2 points short of each side.
        const QRectF box(13, 13, 18, 18);
        const qreal k = 6;
        p.drawPolyline(QPolygonF{{box.left(), box.top() + k}, box.topLeft(), {box.left() + k, box.top()}});
        p.drawPolyline(QPolygonF{{box.right() - k, box.top()}, box.topRight(), {box.right(), box.top() + k}});
        p.drawPolyline(QPolygonF{{box.left(), box.bottom() - k}, box.bottomLeft(), {box.left() + k, box.bottom()}});
        p.drawPolyline(QPolygonF{{box.right() - k, box.bottom()}, box.bottomRight(), {box.right(), box.bottom() - k}});
        p.drawLine(QPointF(box.left() + 2, box.center().y()), QPointF(box.right() - 2, box.center().y()));
    };
}

// A heart inside a rounded badge: the first donation ("rect-32", a red frame on white) or a
// returning donor ("cezi_bg_tw", a filled red seal with a white heart).
Drawing donorBadge(bool returning) {
    return [returning](QPainter& p) {
        // The returning badge is a filled red circle with a white heart and an inner yellow ring
        // inset 7 points. The first-time badge is a white rounded square framed in red, with a red
        // heart. The pen is set before either shape, so both get the 3-point red outline.
        const QRectF box(6, 6, 108, 108);
        p.setPen(line(kRed, 3));
        p.setBrush(returning ? kRed : kWhite);
        if (returning) p.drawEllipse(box);
        else p.drawRoundedRect(box, 14, 14);
        QPainterPath heart;
        heart.moveTo(60, 88);
        // The heart's tip is at (60, 88) and its cleft at (60, 44); each lobe's curve mirrors the
        // other about x 60.
        heart.cubicTo(24, 64, 30, 34, 48, 34);
        heart.cubicTo(54, 34, 58, 38, 60, 44);
        heart.cubicTo(62, 38, 66, 34, 72, 34);
        heart.cubicTo(90, 34, 96, 64, 60, 88);
        heart.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(returning ? kWhite : kRed);
        p.drawPath(heart);
        if (returning) {
            p.setPen(line(kYellow, 3));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(box.adjusted(7, 7, -7, -7));
        }
    };
}

// The payment screen's banner behind the amount: the brand gradient with a few light rings (a
// heart for donations).
Drawing payBanner(bool donation) {
    return [donation](QPainter& p) {
        // The gradient runs along the diagonal from the top-left to the bottom-right corner of the
        // 375 by 150 banner. The rings are 10-point strokes of white at 12% opacity, centred near
        // the edges so only arcs of them show: (330, 20) with radius 70 and (30, 150) with radius
        // 55.
        QLinearGradient ground(0, 0, 375, 150);
        ground.setColorAt(0, QpPalette::kGuideTop);
        ground.setColorAt(1, QpPalette::kGuideBottom);
        p.fillRect(QRectF(0, 0, 375, 150), ground);
        QColor ring = kWhite;
        ring.setAlphaF(0.12);
        p.setPen(line(ring, 10));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(330, 20), 70, 70);
        p.drawEllipse(QPointF(30, 150), 55, 55);
        // Only the donation banner gets the heart, filled with the same faint white as the rings.
        if (!donation) return;
        QPainterPath heart;
        heart.moveTo(300, 120);
        heart.cubicTo(270, 100, 275, 75, 290, 75);
        heart.cubicTo(295, 75, 299, 78, 300, 83);
        heart.cubicTo(301, 78, 305, 75, 310, 75);
        heart.cubicTo(325, 75, 330, 100, 300, 120);
        p.setPen(Qt::NoPen);
        p.setBrush(ring);
        p.drawPath(heart);
    };
}

// The payment provider's icon: a blue rounded square with a white mark.
Drawing providerIcon() {
    // A blue rounded square inset 1 point in the 26-point canvas, with a white mark made of three
    // straight strokes, one curve and one diagonal.
    return [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QpPalette::kProviderBlue);
        p.drawRoundedRect(QRectF(1, 1, 24, 24), 5, 5);
        p.setPen(line(kWhite, 2.2));
        p.drawLine(QPointF(7, 9), QPointF(19, 9));
        p.drawLine(QPointF(13, 5.5), QPointF(13, 12));
        p.drawLine(QPointF(8, 13.5), QPointF(18, 13.5));
        QPainterPath stroke;
        stroke.moveTo(17, 13.5);
        stroke.cubicTo(15, 18, 11, 20, 6.5, 20.5);
        p.drawPath(stroke);
        p.drawLine(QPointF(11, 15.5), QPointF(19.5, 20.5));
    };
}

// The selection mark of a method row: a red disc with a white tick, or an empty grey ring.
Drawing selectionMark(bool selected) {
    // The selected state fills a disc from 1 to 17. The unselected ring is inset half a point
    // more, so the outer edge of its 1.2-point stroke lands near the filled disc's edge.
    return [selected](QPainter& p) {
        if (selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(kRed);
            p.drawEllipse(QRectF(1, 1, 16, 16));
            p.setPen(line(kWhite, 1.8));
            p.drawPolyline(QPolygonF({QPointF(5, 9), QPointF(8, 12), QPointF(13, 6)}));
        } else {
            p.setPen(line(kLight, 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
        }
    };
}

// Search categories: a bag (products), a shop front (merchants), a pin (stores).
Drawing categoryIcon(const QColor& color, const QString& kind) {
    // Any kind other than bag or shop, such as the table's "pin", draws the pin. Here its hole is
    // a stroked ring, not cut out of the shape as mapPin does.
    return [color, kind](QPainter& p) {
        p.setPen(line(color, 1.6));
        p.setBrush(Qt::NoBrush);
        if (kind == u"bag"_s) {
            p.drawRoundedRect(QRectF(3.5, 6.5, 11, 9), 1.5, 1.5);
            p.drawArc(QRectF(6, 2.5, 6, 7), 0, 180 * 16);
        } else if (kind == u"shop"_s) {
            p.drawPolyline(QPolygonF({QPointF(2.5, 7), QPointF(4, 3), QPointF(14, 3), QPointF(15.5, 7), QPointF(2.5, 7)}));
            p.drawRect(QRectF(3.5, 7, 11, 8));
            p.drawRect(QRectF(7.5, 10.5, 3, 4.5));
        } else {
            QPainterPath pin;
            pin.moveTo(9, 16);
            pin.cubicTo(6, 12, 3.5, 9.5, 3.5, 7);
            pin.arcTo(QRectF(3.5, 1.5, 11, 11), 180, -180);
            pin.cubicTo(14.5, 9.5, 12, 12, 9, 16);
            p.drawPath(pin);
            p.drawEllipse(QPointF(9, 7), 2, 2);
        }
    };
}

// Store page: the card choice buttons; store map: re-locate.
Drawing outlinedButton(const QColor& border) {
    // The rectangle is offset by half a point so the 1-point border, centred on the path, stays
    // inside the 80 by 30 canvas. The path runs from 0.5 to 79.5, and half the pen on each side
    // gives exactly 0 to 80.
    return [border](QPainter& p) {
        p.setPen(QPen(border, 1));
        p.setBrush(kWhite);
        p.drawRoundedRect(QRectF(0.5, 0.5, 79, 29), 3, 3);
    };
}

Drawing star(const QColor& color, bool filled) {
    return [color, filled](QPainter& p) {
        QPolygonF points;
        // Ten vertices alternate between an outer radius of 9.5 and an inner one of 4.2, starting
        // at the top (angle pi/2) and stepping 36 degrees. y is subtracted because screen y grows
        // downwards, so the first vertex is the tip at (11, 2.5).
        for (int i = 0; i < 10; ++i) {
            const qreal r = i % 2 ? 4.2 : 9.5;
            const qreal a = M_PI / 2 + i * M_PI / 5;
            points << QPointF(11 + r * std::cos(a), 12 - r * std::sin(a));
        }
        p.setPen(line(color, 1.6));
        // The outline is always drawn; a filled star also uses the same colour as its brush.
        p.setBrush(filled ? QBrush(color) : QBrush(Qt::NoBrush));
        p.drawPolygon(points);
    };
}

Drawing forwardChevron(const QColor& color) {
    return [color](QPainter& p) {
        p.setPen(line(color, 1.5));
        p.setBrush(Qt::NoBrush);
        // Points right, with its ends at x 4 and its apex at (8, 6), centred in the 12-point
        // canvas.
        p.drawPolyline(QPolygonF({QPointF(4, 2.5), QPointF(8, 6), QPointF(4, 9.5)}));
    };
}

Drawing crosshair(const QColor& color) {
    // The ring spans 5 to 19 on each axis, and the four ticks continue outwards from it to 1 and
    // 23 in the 24-point canvas. A filled dot marks the centre.
    return [color](QPainter& p) {
        p.setPen(line(color, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 7, 7);
        for (const QLineF& tick : {QLineF(12, 1, 12, 5), QLineF(12, 19, 12, 23), QLineF(1, 12, 5, 12), QLineF(19, 12, 23, 12)})
            p.drawLine(tick);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
    };
}

// Message centre: a round tile with one white character, `size` points wide.
Drawing messageDisc(const QColor& color, const QString& glyph, qreal size) {
    // The disc and the text box both take size, so the glyph stays centred at whatever width the
    // caller passes. The table passes 40 to match its 40-point canvases.
    return [color, glyph, size](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(0, 0, size, size));
        QFont font = QpPalette::applicationFont();
        font.setPointSizeF(QpPalette::kFontBody);
        font.setBold(true);
        p.setFont(font);
        p.setPen(kWhite);
        p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyph);
    };
}

// Empty favourites: an outlined star, 100 points.
Drawing bigStar(const QColor& color) {
    // The same ten-vertex star as star, scaled to an outer radius of 42 and an inner one of 18
    // around (50, 54). The centre sits 4 points low, which puts the top tip at y 12.
    return [color](QPainter& p) {
        QPolygonF points;
        for (int i = 0; i < 10; ++i) {
            const qreal r = i % 2 ? 18 : 42;
            const qreal a = M_PI / 2 + i * M_PI / 5;
            points << QPointF(50 + r * std::cos(a), 54 - r * std::sin(a));
        }
        p.setPen(line(color, 4));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(points);
    };
}

// Builds a heart with its point at the bottom. With s as half of size, the tip lies 0.9 s below
// the centre and the cleft 0.45 s above it, and the two cubics mirror each other about the
// centre's x. For size 76 at (50, 52), as in loveHeart, s is 38, so the tip is at y 86.2 and the
// cleft at y 34.9.
QPainterPath heartPath(const QPointF& centre, qreal size) {
    QPainterPath heart;
    const qreal s = size / 2;
    heart.moveTo(centre + QPointF(0, s * 0.9));
    heart.cubicTo(centre + QPointF(-s * 1.2, s * 0.1), centre + QPointF(-s * 0.9, -s * 1.0), centre + QPointF(0, -s * 0.45));
    heart.cubicTo(centre + QPointF(s * 0.9, -s * 1.0), centre + QPointF(s * 1.2, s * 0.1), centre + QPointF(0, s * 0.9));
    return heart;
}

// Charity: the empty donation list's heart, 100 points.
Drawing loveHeart(const QColor& color) {
    return [color](QPainter& p) {
        p.setPen(line(color, 4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(heartPath(QPointF(50, 52), 76));
    };
}

// Charity: the banner shown without advertisements, a red ground with a white heart (2:1).
Drawing charityBanner() {
    // A red ground over the whole 320 by 160 canvas, then a white heart 70 across centred at (160,
    // 72), then a bold white title line in the band from y 112 to 148 below it.
    return [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRect(QRectF(0, 0, 320, 160));
        p.setBrush(kWhite);
        p.drawPath(heartPath(QPointF(160, 72), 70));
        QFont font = QpPalette::applicationFont();
        font.setPointSizeF(QpPalette::kFontTitle);
        font.setBold(true);
        p.setFont(font);
        p.setPen(kWhite);
        p.drawText(QRectF(0, 112, 320, 36), Qt::AlignCenter, QStringLiteral("爱心公益"));
    };
}

// Favourites: the stamp over an item no longer available.
Drawing invalidStamp(const QColor& color) {
    // The ring is inset 1 point in the 44-point canvas. The short word is centred in the full
    // square in a bold small font of the ring's colour.
    return [color](QPainter& p) {
        p.setPen(line(color, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(1, 1, 42, 42));
        QFont font = QpPalette::applicationFont();
        font.setPointSizeF(QpPalette::kFontSmall);
        font.setBold(true);
        p.setFont(font);
        p.setPen(color);
        p.drawText(QRectF(0, 0, 44, 44), Qt::AlignCenter, QStringLiteral("失效"));
    };
}

// Company cards: a round stamp with a word across it (the card's state), slightly turned.
Drawing stamp(const QColor& color, const QString& word) {
    return [color, word](QPainter& p) {
        // Moving the origin to (28, 28), the middle of the 56-point canvas, lets the two rings and
        // the word be drawn around (0, 0) and turned together by -18 degrees.
        p.translate(28, 28);
        p.rotate(-18);
        p.setPen(QPen(color, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0, 0), 25, 25);
        p.setPen(QPen(color, 1));
        p.drawEllipse(QPointF(0, 0), 21, 21);
        // word.size() counts UTF-16 units. The table's four-character word therefore takes
        // kFontTag, and its three-character words take kFontSmall.
        QFont font = QpPalette::applicationFont();
        font.setPointSizeF(word.size() > 3 ? QpPalette::kFontTag : QpPalette::kFontSmall);   // four characters fit the ring
        font.setBold(true);
        p.setFont(font);
        p.setPen(color);
        p.drawText(QRectF(-24, -10, 48, 20), Qt::AlignCenter, word);
    };
}

// Company cards: the ground of a card, a rounded panel whose colour fades to the right, with a faint
// ring in the corner.
Drawing cardGround(const QColor& left, const QColor& right, const QSizeF& size) {
    // The fade runs along the diagonal from top-left to bottom-right. After the panel is drawn, a
    // clip to the same rounded rectangle keeps the ring from spilling past the card. The ring is a
    // 10-point white stroke at 35% opacity; for 355 by 137 it is centred at (335, 10) with a
    // radius of about 75.4.
    return [left, right, size](QPainter& p) {
        QLinearGradient fade(QPointF(0, 0), QPointF(size.width(), size.height()));
        fade.setColorAt(0, left);
        fade.setColorAt(1, right);
        p.setPen(Qt::NoPen);
        p.setBrush(fade);
        p.drawRoundedRect(QRectF(QPointF(0, 0), size), 6, 6);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(QPointF(0, 0), size), 6, 6);
        p.setClipPath(clip);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kWhite, 10));
        p.setOpacity(0.35);
        p.drawEllipse(QPointF(size.width() - 20, 10), size.height() * 0.55, size.height() * 0.55);
    };
}

// Returns the colour with its alpha replaced on the 0 to 255 scale: 60 gives about 24% opacity and
// 30 about 12%.
QColor faded(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

// The scanner's line: the brand red, fading out towards both ends.
Drawing scanLine(const QSizeF& size) {
    // A horizontal gradient from fully transparent red at the left, to solid red in the middle,
    // and back to transparent at the right, filling the given size.
    return [size](QPainter& p) {
        QLinearGradient gradient(0, 0, size.width(), 0);
        QColor clear = kRed;
        clear.setAlpha(0);
        gradient.setColorAt(0, clear);
        gradient.setColorAt(0.5, kRed);
        gradient.setColorAt(1, clear);
        p.fillRect(QRectF(QPointF(0, 0), size), gradient);
    };
}

// Built on the first call as a function-local static; every later call returns the same table.
// Each row's size is its canvas in points. Where a drawing also takes a size, as roundedFill,
// picturePlaceholder, scanLine and cardGround do, it paints only that size, so the row's size and
// the drawing's size have to change together.
const QHash<QString, Entry>& entries() {
    // Names are the lookup keys. Several names can map to the same drawing, as the four empty-list
    // placeholders do, and each name is rendered and cached separately.
    static const QHash<QString, Entry> table = {
        // Tab bar.
        {u"ic_home"_s, {QSize(22, 22), tabItem(u"home"_s, false)}},
        {u"ic_home_sel"_s, {QSize(22, 22), tabItem(u"home"_s, true)}},
        {u"ic_category"_s, {QSize(22, 22), tabItem(u"category"_s, false)}},
        {u"ic_category_sel"_s, {QSize(22, 22), tabItem(u"category"_s, true)}},
        {u"ic_shoppingcart"_s, {QSize(22, 22), tabItem(u"cart"_s, false)}},
        {u"ic_shoppingcart_sel"_s, {QSize(22, 22), tabItem(u"cart"_s, true)}},
        {u"ic_user"_s, {QSize(22, 22), tabItem(u"user"_s, false)}},
        {u"ic_user_sel"_s, {QSize(22, 22), tabItem(u"user"_s, true)}},
        {u"ic_tab_scan"_s, {QSize(44, 44), tabScanButton()}},
        // Navigation bar items.
        {u"ic_back-vector_l"_s, {QSize(QpNavigationBar::kBackIndicatorSide, QpNavigationBar::kBackIndicatorSide), backArrow(kDark)}},
        {u"ic_yellow-vector"_s, {QSize(30, 30), onDisc(backArrow(kYellow))}},
        {u"ic_more_b"_s, {QSize(22, 22), moreDots(kDark)}},
        {u"ic_more_yel"_s, {QSize(30, 30), onDisc(moreDots(kYellow))}},
        {u"ic_map_gray_gg"_s, {QSize(22, 22), mapPin(kGray)}},
        {u"ic_search_gray"_s, {QSize(16, 16), magnifier(kGray)}},
        {u"ic_relocate_gray"_s, {QSize(16, 16), circleArrow(kGray)}},
        // Rows of the "more" menu.
        {u"ic_home_b"_s, {QSize(22, 22), house(kDark)}},
        {u"ic_share_b"_s, {QSize(22, 22), share(kDark)}},
        {u"ic_mx_black"_s, {QSize(22, 22), detailList(kDark)}},
        {u"ic_gz_black"_s, {QSize(22, 22), infoCircle(kDark)}},
        // Check mark of a chosen row.
        {u"ic_selected_y"_s, {QSize(14, 14), checkMark(kRed)}},
        // Filter and sort bars.
        {u"ic_forward-vector_d_sg"_s, {QSize(12, 12), chevron(kGray, false)}},
        {u"ic_forward-vector_up_sg"_s, {QSize(12, 12), chevron(kGray, true)}},
        {u"ic_forward-vector_up_sy"_s, {QSize(12, 12), chevron(kRed, true)}},
        {u"ic_updown_arrow_n"_s, {QSize(9, 14), orderArrows(kLight, kLight)}},
        {u"ic_updown_arrow_up"_s, {QSize(9, 14), orderArrows(kRed, kLight)}},
        {u"ic_updown_arrow_d"_s, {QSize(9, 14), orderArrows(kLight, kRed)}},
        {u"ic_filter_gray"_s, {QSize(14, 14), funnel(kGray)}},
        // List placeholders.
        {u"ic_nosignal"_s, {QSize(100, 100), noSignal(kLight)}},
        {u"ic_unorder_gray"_s, {QSize(100, 100), emptySheet(kLight)}},
        {u"ic_gwc_shopping"_s, {QSize(100, 100), emptySheet(kLight)}},
        {u"ic_cafei_gg"_s, {QSize(100, 100), emptySheet(kLight)}},
        {u"ic_tt_nb"_s, {QSize(100, 100), emptySheet(kLight)}},
        // Share panel targets.
        {u"ic_share_session"_s, {QSize(56, 56), shareTile(false)}},
        {u"ic_share_timeline"_s, {QSize(56, 56), shareTile(true)}},
        // Forms.
        {u"ic_btm_yellow"_s, {QSize(300, 44), roundedFill(kYellow, QSizeF(300, 44), 4)}},
        {u"ic_btm_gray"_s, {QSize(300, 44), roundedFill(QpPalette::kHairline, QSizeF(300, 44), 4)}},
        {u"ic_btm_red"_s, {QSize(300, 44), roundedFill(kRed, QSizeF(300, 44), 4)}},
        {u"ic_users_big"_s, {QSize(80, 80), userSilhouette(QpPalette::kHairline, kWhite)}},
        {u"ic_scan_b"_s, {QSize(22, 22), scanFrame(kDark)}},
        // Scanner.
        {u"qr_scan_line"_s, {QSize(250, 2), scanLine(QSizeF(250, 2))}},
        // Profile menu.
        {u"ic_qb"_s, {QSize(22, 22), menuTile(kRed, u"wallet"_s)}},
        {u"ic_truck"_s, {QSize(22, 22), menuTile(QpPalette::kGuideTop, u"truck"_s)}},
        {u"ic_qhsf"_s, {QSize(22, 22), menuTile(QpPalette::kMarkYellow, u"switch"_s)}},
        {u"ic_merge"_s, {QSize(22, 22), menuTile(QpPalette::kTagGreen, u"merge"_s)}},
        {u"ic_zhaq"_s, {QSize(22, 22), menuTile(QpPalette::kMessengerGreen, u"lock"_s)}},
        {u"ic_help"_s, {QSize(22, 22), menuTile(QpPalette::kTextGrey, u"help"_s)}},
        // Settings rows.
        {u"ic_users_small"_s, {QSize(22, 22), menuTile(QpPalette::kStatusBlue, u"user"_s)}},
        {u"ic_deleteqchc"_s, {QSize(22, 22), menuTile(kRed, u"trash"_s)}},
        {u"ic__setting_refresh"_s, {QSize(22, 22), menuTile(QpPalette::kTagGreen, u"refresh"_s)}},
        {u"ic_aboutus"_s, {QSize(22, 22), menuTile(QpPalette::kMarkYellow, u"about"_s)}},
        {u"ic_suggestion"_s, {QSize(22, 22), menuTile(QpPalette::kGuideTop, u"pen"_s)}},
        // The wallet's rows and the tiles of the recharge options (available, and not).
        {u"ic_qb_jf"_s, {QSize(22, 22), menuTile(kYellow, u"points"_s)}},
        {u"ic_qb_qykq"_s, {QSize(22, 22), menuTile(QpPalette::kStatusBlue, u"card"_s)}},
        {u"ic_qb_shkq"_s, {QSize(22, 22), menuTile(kRed, u"voucher"_s)}},
        {u"ic_qb_zc"_s, {QSize(22, 22), menuTile(QpPalette::kTagGreen, u"recharge"_s)}},
        {u"ic_qb_jfkazs"_s, {QSize(22, 22), menuTile(QpPalette::kGuideTop, u"gift"_s)}},
        {u"ic_zc_bgl"_s, {QSize(160, 50), optionTile(kRed)}},
        {u"ic_zc_bgl_gray"_s, {QSize(160, 50), optionTile(QpPalette::kBorderGrey)}},
        // Placeholders of web pictures.
        {u"ic_default_mid_image"_s, {QSize(120, 90), picturePlaceholder(QSizeF(120, 90))}},
        {u"img"_s, {QSize(60, 60), picturePlaceholder(QSizeF(60, 60))}},
        {u"index_mr"_s, {QSize(43, 43), picturePlaceholder(QSizeF(43, 43))}},
        // Payment screen.
        {u"dw_bg"_s, {QSize(375, 150), payBanner(true)}},
        {u"zfxq_bg"_s, {QSize(375, 150), payBanner(false)}},
        {u"ic_zfb"_s, {QSize(26, 26), providerIcon()}},
        {u"ic_selected_cy"_s, {QSize(18, 18), selectionMark(true)}},
        {u"ic_selected_cg"_s, {QSize(18, 18), selectionMark(false)}},
        // Donation thanks.
        {u"rect-32"_s, {QSize(120, 120), donorBadge(false)}},
        {u"cezi_bg_tw"_s, {QSize(120, 120), donorBadge(true)}},
        // Product list and product page.
        {u"ic_up_top"_s, {QSize(40, 40), upToTop(kWhite, kGray)}},
        {u"ic_star"_s, {QSize(22, 22), star(kGray, false)}},
        {u"ic_star_sel"_s, {QSize(22, 22), star(kRed, true)}},
        {u"ic_check_y"_s, {QSize(16, 16), roundMark(kRed, true)}},
        {u"ic_disable_gray"_s, {QSize(16, 16), roundMark(kLight, false)}},
        {u"ic_exclamation"_s, {QSize(100, 100), exclamation(kLight)}},
        // Order list: status badges and order type icons.
        {u"ic_orderzt_blue"_s, {QSize(56, 20), roundedFill(QpPalette::kStatusBlue, QSizeF(56, 20), 10)}},
        {u"ic_orderzt_yellow"_s, {QSize(56, 20), roundedFill(kYellow, QSizeF(56, 20), 10)}},
        {u"ic_orderzt_green"_s, {QSize(56, 20), roundedFill(QpPalette::kTagGreen, QSizeF(56, 20), 10)}},
        {u"ic_orderzt_gray"_s, {QSize(56, 20), roundedFill(kLight, QSizeF(56, 20), 10)}},
        {u"ic_orderzt_zxsp"_s, {QSize(30, 30), typeDisc(kRed, u"购"_s)}},
        {u"ic_orderzt_sf"_s, {QSize(30, 30), typeDisc(QpPalette::kGuideTop, u"付"_s)}},
        {u"ic_orderzt_zcvip"_s, {QSize(30, 30), typeDisc(kYellow, u"卡"_s)}},
        {u"ic_orderzt_zchf"_s, {QSize(30, 30), typeDisc(QpPalette::kStatusBlue, u"话"_s)}},
        {u"ic_order_shq"_s, {QSize(30, 30), typeDisc(QpPalette::kTagGreen, u"券"_s)}},
        // The home page's own top bar.
        {u"ic_home_message"_s, {QSize(22, 22), envelope(kWhite)}},
        {u"ic_home_city_arrow"_s, {QSize(12, 12), chevron(kWhite, false)}},
        // Search categories (normal and chosen).
        {u"ic_sp_gray"_s, {QSize(18, 18), categoryIcon(kGray, u"bag"_s)}},
        {u"ic_sp_yellow"_s, {QSize(18, 18), categoryIcon(kYellow, u"bag"_s)}},
        {u"ic_sh_gray"_s, {QSize(18, 18), categoryIcon(kGray, u"shop"_s)}},
        {u"ic_sh_yellow"_s, {QSize(18, 18), categoryIcon(kYellow, u"shop"_s)}},
        {u"ic_md_gray"_s, {QSize(18, 18), categoryIcon(kGray, u"pin"_s)}},
        {u"ic_md_yellow"_s, {QSize(18, 18), categoryIcon(kYellow, u"pin"_s)}},
        // Store page and store maps.
        {u"ic_btm_unselected"_s, {QSize(80, 30), outlinedButton(QpPalette::kBorderGrey)}},
        {u"ic_btm_selected"_s, {QSize(80, 30), outlinedButton(kRed)}},
        {u"ic_fav_store"_s, {QSize(22, 22), star(kGray, false)}},
        {u"ic_fav_store_sel"_s, {QSize(22, 22), star(kRed, true)}},
        {u"ic_relocate"_s, {QSize(24, 24), crosshair(kDark)}},
        {u"ic_forward-vector_r_sg"_s, {QSize(12, 12), forwardChevron(kGray)}},
        // Message centre: notice, update and system messages.
        {u"ic_notif_gg"_s, {QSize(40, 40), messageDisc(kYellow, u"告"_s, 40)}},
        {u"ic_notif_refresh"_s, {QSize(40, 40), messageDisc(QpPalette::kTagGreen, u"新"_s, 40)}},
        {u"ic_notif_sys"_s, {QSize(40, 40), messageDisc(QpPalette::kStatusBlue, u"系"_s, 40)}},
        // Favourites: the empty list.
        {u"ic_star_wsj"_s, {QSize(100, 100), bigStar(kLight)}},
        {u"ic_invalid"_s, {QSize(44, 44), invalidStamp(kGray)}},
        // Charity: the banner without advertisements, picture placeholders, the empty donation list.
        {u"gydefaule"_s, {QSize(320, 160), charityBanner()}},
        {u"default640"_s, {QSize(320, 160), picturePlaceholder(QSizeF(320, 160))}},
        {u"ic_gy_love"_s, {QSize(100, 100), loveHeart(kLight)}},
        // Company cards: the states' stamps and the grounds of the soon-expiring and unusable cards.
        {u"ic_jjks_red"_s, {QSize(56, 56), stamp(kRed, u"即将过期"_s)}},
        {u"ic_guoqi_gray"_s, {QSize(56, 56), stamp(kGray, u"已过期"_s)}},
        {u"ic_tingyong_gray"_s, {QSize(56, 56), stamp(kGray, u"已停用"_s)}},
        {u"qyq_e_small_bg"_s, {QSize(355, 137), cardGround(faded(kYellow, 60), faded(kRed, 30), QSizeF(355, 137))}},
        {u"qyq_i_big_bg"_s, {QSize(355, 170), cardGround(QpPalette::kHairline, QpPalette::kPaleGrey, QSizeF(355, 170))}},
    };
    return table;
}

// Rendered images keyed by name, filled only by QpImages::named. Nothing removes an entry, so once
// a name has been painted, later calls get the cached image.
QHash<QString, QImage>& drawnCache() {
    static QHash<QString, QImage> cache;
    return cache;
}

}  // namespace

// The order of lookups matters. A bundled picture of the same name wins over the drawing, then a
// cached drawing is reused, and only after both is the table's closure run. An unknown name gives
// a null QImage and is not cached, so each such call repeats every lookup.
QImage QpImages::named(const QString& name) {
    const QImage bundled = QpImage::named(name);
    if (!bundled.isNull()) return bundled;
    auto cached = drawnCache().constFind(name);
    if (cached != drawnCache().constEnd()) return *cached;
    auto it = entries().constFind(name);
    if (it == entries().constEnd()) return {};
    // The image is sized in pixels, points times kScale. It is filled with the palette's clear
    // colour first, so any pixel the drawing leaves alone keeps that colour. The device pixel
    // ratio makes the painter work in points.
    QImage image(it->size * kScale, QImage::Format_ARGB32_Premultiplied);
    image.fill(QpPalette::kClear);
    image.setDevicePixelRatio(kScale);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        it->draw(p);
    }
    drawnCache().insert(name, image);
    return image;
}

// The conversion happens on every call; only the image underneath is cached.
QPixmap QpImages::pixmap(const QString& name) { return QPixmap::fromImage(named(name)); }

// True only for names in the table, even when a bundled picture of that name is what named
// returns.
bool QpImages::isDrawn(const QString& name) { return entries().contains(name); }

// Sorted because QHash returns its keys in no fixed order.
QStringList QpImages::drawnNames() {
    QStringList names = entries().keys();
    names.sort();
    return names;
}

// Returns the table's size in points, not the pixel size of the rendered image, which is twice
// that. An unknown name gives an empty QSize.
QSize QpImages::drawnSize(const QString& name) {
    auto it = entries().constFind(name);
    return it == entries().constEnd() ? QSize() : it->size;
}
