/*
 * Drives the application's screens as a user would and reads back what they show, for screen
 * tests. Two start-up functions set the application font and, on request, the small screen size as
 * soon as the application object exists. Input goes through real QTest events: clicks, key
 * presses, and drags along a path fixed on the screen, which swipeOpen() uses to open a table row.
 * Reading back covers alerts, toasts, label texts, open rows and pixels grabbed from the window.
 * showsPhotoRound() and roundEdgeFault() compare those pixels with the expected rounded shape,
 * scaled by the window's device pixel ratio.
 */
#include "QpTestUi.h"
#include "QpAlertView.h"
#include "QpImageView.h"
#include "QpLabelMutableString.h"
#include "QpPalette.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpTableViewCellSweepAction.h"
#include "QpWindow.h"
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Screen tests draw with the application's font, as the application does from its start.
void useApplicationFont() { QpPalette::installApplicationFont(); }

// QP_SCREEN_WIDTH=320 runs the screen tests on the small phone size (320 x 568) instead of the
// default 375 x 667, so their screenshots can be looked at on both widths.
void useRequestedScreenSize() {
    // An unset or non-numeric variable leaves `ok` false, and any width other than 320 keeps the
    // default size.
    bool ok = false;
    const int width = qEnvironmentVariableIntValue("QP_SCREEN_WIDTH", &ok);
    if (ok && width == 320) QpWindow::setScreenSize(QSize(320, 568));
}
}  // namespace
// Registered to run when the application object is constructed, so every test program that links
// this file gets both without calling them.
Q_COREAPP_STARTUP_FUNCTION(useApplicationFont)
Q_COREAPP_STARTUP_FUNCTION(useRequestedScreenSize)

namespace QpTestUi {

QpAlertView* topAlert() { return QpAlertView::topAlert(); }

bool pressAlertButton(const QString& title) {
    QpAlertView* alert = topAlert();
    if (!alert) return false;
    // The first button with this exact title is the one pressed.
    const int index = int(alert->buttonTitles().indexOf(title));
    if (index < 0) return false;
    alert->dismissWithClickedButtonIndex(index);
    // Lets the dismissal take effect before the caller looks at the screen.
    QCoreApplication::processEvents();
    return true;
}

QString lastToast() {
    QpWindow* w = QpWindow::keyWindow();
    if (!w) return {};
    const auto toasts = w->findChildren<QWidget*>(u"qpToast"_s);
    // Goes from the last toast found to the first and takes the first visible one. When that toast
    // has no label with text, the result is empty and earlier toasts are not tried.
    for (auto it = toasts.crbegin(); it != toasts.crend(); ++it) {
        if (!(*it)->isVisible()) continue;
        const auto labels = (*it)->findChildren<QLabel*>();
        QStringList parts;
        for (QLabel* l : labels)
            if (!l->text().isEmpty()) parts << l->text();
        return parts.join(QLatin1Char('\n'));
    }
    return {};
}

QString labelText(const QLabel* label) {
    if (!label) return {};
    const QpAttributedString attributed = attributedText(label);
    // Falls back to the plain text when the attributed string is empty.
    return attributed.string().isEmpty() ? label->text() : attributed.string();
}

QStringList visibleTexts(QWidget* root) {
    QStringList out;
    if (!root) return out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Visibility counts relative to `root`, so widgets hidden by a hidden ancestor inside
        // `root` are skipped.
        if (!w->isVisibleTo(root)) continue;
        // Labels are read with labelText() and buttons by their text, and either is skipped when
        // its plain text is empty.
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) out << labelText(l);
        else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) out << b->text();
    }
    return out;
}

bool activateKeyWindow() {
    QpWindow* window = QpWindow::keyWindow();
    if (!window) return false;
    // The key window is made inactive first, so activating it again is a real change of the active
    // window.
    QWidget elsewhere;   // another window takes the front for a moment
    elsewhere.show();
    elsewhere.activateWindow();
    if (!QTest::qWaitForWindowActive(&elsewhere)) return false;
    elsewhere.hide();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

void pressKeys(const QList<Qt::Key>& keys) {
    for (Qt::Key key : keys) {
        // The target is looked up again for each key, because a key such as Tab moves the focus;
        // processing events after each key lets that move land first.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : QpWindow::keyWindow(), key);
        QCoreApplication::processEvents();
    }
}

void drag(QWidget* widget, const QList<QPoint>& points) {
    if (!widget || points.isEmpty()) return;
    // The finger's path is fixed on the screen while the widget may move under it (a swiped panel).
    QList<QPoint> path;
    // Each point is stored in screen coordinates and mapped back at each event, so a widget that
    // slides under the finger receives points relative to its new position.
    for (const QPoint& p : points) path << widget->mapToGlobal(p);
    const auto at = [widget, &path](qsizetype i) { return widget->mapFromGlobal(path.at(i)); };
    QTest::mousePress(widget, Qt::LeftButton, {}, at(0));
    // Only the inner points become moves. Two points give a press and a release with no move, and
    // one point presses and releases at the same place.
    for (qsizetype i = 1; i < path.size() - 1; ++i) QTest::mouseMove(widget, at(i));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at(path.size() - 1));
}

void swipeOpen(QpTableViewCell* cell) {
    QWidget* panel = sweepPanel(cell);
    if (!panel) return;
    // Starts 20 px in from the cell's right edge, mapped into the panel's coordinates, and drags
    // left by 10, 100 and then 200 px at mid-height.
    const int x = panel->mapFrom(cell, QPoint(cell->width() - 20, 0)).x();
    const int y = panel->height() / 2;
    drag(panel, {{x, y}, {x - 10, y}, {x - 100, y}, {x - 200, y}});
}

QStringList openRows(const QpTableView* table) {
    QStringList rows;
    if (!table) return rows;
    for (QpTableViewCell* cell : table->visibleCells())
        if (QWidget* panel = sweepPanel(cell); panel && panel->x() != 0)
            rows << u"%1.%2"_s.arg(cell->indexPath().section).arg(cell->indexPath().row);
    return rows;
}

bool showsPhotoRound(QpImageView* view) {
    // Needs at least 8 x 8 so the centre and the corner points one pixel in are separate pixels.
    if (!view || view->width() < 8 || view->height() < 8) return false;
    const QColor photoColour(12, 96, 160);
    QImage photo(160, 160, QImage::Format_ARGB32);
    photo.fill(photoColour);
    view->setImage(photo);
    QCoreApplication::processEvents();
    QWidget* window = view->window();
    const QImage shown = window->grab().toImage();
    // The grabbed image is in device pixels, so each logical point is scaled. At a ratio of 2, the
    // point (3, 4) reads pixel (6, 8).
    const qreal scale = shown.devicePixelRatio();
    const auto at = [&](const QPoint& point) {
        const QPoint p = view->mapTo(window, point);
        return shown.pixelColor(int(p.x() * scale), int(p.y() * scale));
    };
    const int w = view->width(), h = view->height();
    if (at(QPoint(w / 2, h / 2)) != photoColour) return false;
    // The corners are read one pixel in from each edge, and any of them in the photo's colour
    // means the picture was not rounded.
    for (const QPoint& corner : {QPoint(1, 1), QPoint(w - 2, 1), QPoint(1, h - 2), QPoint(w - 2, h - 2)})
        if (at(corner) == photoColour) return false;
    return true;
}

QString roundEdgeFault(QWidget* view, qreal radius, qreal inset, qreal tolerance) {
    if (!view || view->width() < 4 || view->height() < 4) return u"no view to look at"_s;
    QCoreApplication::processEvents();
    QWidget* window = view->window();
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = shown.devicePixelRatio();
    const QRectF bounds(view->mapTo(window, QPoint(0, 0)), view->size());
    const QPoint first = (bounds.topLeft() * scale).toPoint();
    const QPoint last = (bounds.bottomRight() * scale).toPoint() - QPoint(1, 1);
    // The ground is read at the top left device pixel of the view and the fill at its centre.
    const QColor ground = shown.pixelColor(first);
    const QColor fill = shown.pixelColor((bounds.center() * scale).toPoint());
    const qreal span[3] = {qreal(fill.red() - ground.red()), qreal(fill.green() - ground.green()),
                           qreal(fill.blue() - ground.blue())};
    const qreal spanSquared = span[0] * span[0] + span[1] * span[1] + span[2] * span[2];
    // The two colours must be at least 30 apart in RGB distance (900 squared), or the mix of a
    // pixel could not be measured.
    if (spanSquared < 900) return u"the view shows the colour behind it"_s;
    // Whether a point lies in the rounded shape of the bounds inset by `by`.
    const auto inside = [&](qreal x, qreal y, qreal by) {
        const QRectF shape = bounds.adjusted(by, by, -by, -by);
        // For the inner shape, the corner radius shrinks by the inset and never goes below 0.
        const qreal r = qMax<qreal>(0, radius - by);
        if (!shape.contains(x, y)) return false;
        // The point is clamped into the rectangle shrunk by r on each side. Only in the corners
        // does it move, and there the distance from the clamped point must be at most r.
        const qreal cx = qBound(shape.left() + r, x, shape.right() - r);
        const qreal cy = qBound(shape.top() + r, y, shape.bottom() - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
    // Each pixel shows at least the share of it inside the ring and at most the share inside the outer
    // rim (the same with no ring), each from 8 x 8 samples.
    int blended = 0;
    qreal worst = 0;
    QString fault;
    for (int py = first.y(); py <= last.y(); ++py)
        for (int px = first.x(); px <= last.x(); ++px) {
            int least = 0, most = 0;
            for (int sy = 0; sy < 8; ++sy)
                for (int sx = 0; sx < 8; ++sx) {
                    // Each sample is placed in logical coordinates. At scale 2, pixel 10 with
                    // sample 0 gives (10 + 0.0625) / 2 = 5.03125.
                    const qreal x = (px + (sx + 0.5) / 8) / scale, y = (py + (sy + 0.5) / 8) / scale;
                    least += inside(x, y, inset) ? 1 : 0;
                    most += inside(x, y, 0) ? 1 : 0;
                }
            const QColor c = shown.pixelColor(px, py);
            // The pixel's colour is projected onto the line from ground to fill: ground gives 0,
            // fill gives 1 and halfway gives 0.5.
            const qreal share = ((c.red() - ground.red()) * span[0] + (c.green() - ground.green()) * span[1] +
                                 (c.blue() - ground.blue()) * span[2]) / spanSquared;
            // The distance by which the share falls outside the range. With no inset, least equals
            // most and the range is a single value: a pixel 30/64 covered that shows 0.9 is 0.43
            // off.
            const qreal off = qMax(least / 64.0 - share, share - most / 64.0);
            if (off > worst) {
                worst = off;
                fault = u"pixel (%1, %2) of the view shows %3 of its picture where the shape covers %4 to %5"_s
                            .arg(px / scale - bounds.left()).arg(py / scale - bounds.top()).arg(share, 0, 'f', 2)
                            .arg(least / 64.0, 0, 'f', 2).arg(most / 64.0, 0, 'f', 2);
            }
            // A pixel with a share between 0.15 and 0.85 counts as a blended edge pixel. A view
            // with none has a hard, unsmoothed edge even if the worst pixel is within tolerance.
            if (share > 0.15 && share < 0.85) ++blended;
        }
    if (worst > tolerance) return fault;
    return blended > 0 ? QString() : u"no pixel of the edge is blended"_s;
}

void screenshot(QWidget* widget, const QString& name) {
    const QString dir = qEnvironmentVariable("QP_SCREENSHOTS");
    // Does nothing unless QP_SCREENSHOTS names a directory, which is created when missing.
    if (dir.isEmpty() || !widget) return;
    QDir().mkpath(dir);
    // Runs pending paints and layouts first, so the grab shows the current state of the whole
    // window.
    QCoreApplication::processEvents();
    QWidget* target = widget->window() ? widget->window() : widget;
    target->grab().save(dir + QLatin1Char('/') + name + u".png"_s);
}

}  // namespace QpTestUi
