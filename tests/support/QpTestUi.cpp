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
    bool ok = false;
    const int width = qEnvironmentVariableIntValue("QP_SCREEN_WIDTH", &ok);
    if (ok && width == 320) QpWindow::setScreenSize(QSize(320, 568));
}
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(useApplicationFont)
Q_COREAPP_STARTUP_FUNCTION(useRequestedScreenSize)

namespace QpTestUi {

QpAlertView* topAlert() { return QpAlertView::topAlert(); }

bool pressAlertButton(const QString& title) {
    QpAlertView* alert = topAlert();
    if (!alert) return false;
    const int index = int(alert->buttonTitles().indexOf(title));
    if (index < 0) return false;
    alert->dismissWithClickedButtonIndex(index);
    QCoreApplication::processEvents();
    return true;
}

QString lastToast() {
    QpWindow* w = QpWindow::keyWindow();
    if (!w) return {};
    const auto toasts = w->findChildren<QWidget*>(u"qpToast"_s);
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
    return attributed.string().isEmpty() ? label->text() : attributed.string();
}

QStringList visibleTexts(QWidget* root) {
    QStringList out;
    if (!root) return out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root)) continue;
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) out << labelText(l);
        else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) out << b->text();
    }
    return out;
}

bool activateKeyWindow() {
    QpWindow* window = QpWindow::keyWindow();
    if (!window) return false;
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
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : QpWindow::keyWindow(), key);
        QCoreApplication::processEvents();
    }
}

void drag(QWidget* widget, const QList<QPoint>& points) {
    if (!widget || points.isEmpty()) return;
    // The finger's path is fixed on the screen while the widget may move under it (a swiped panel).
    QList<QPoint> path;
    for (const QPoint& p : points) path << widget->mapToGlobal(p);
    const auto at = [widget, &path](qsizetype i) { return widget->mapFromGlobal(path.at(i)); };
    QTest::mousePress(widget, Qt::LeftButton, {}, at(0));
    for (qsizetype i = 1; i < path.size() - 1; ++i) QTest::mouseMove(widget, at(i));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at(path.size() - 1));
}

void swipeOpen(QpTableViewCell* cell) {
    QWidget* panel = sweepPanel(cell);
    if (!panel) return;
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
    if (!view || view->width() < 8 || view->height() < 8) return false;
    const QColor photoColour(12, 96, 160);
    QImage photo(160, 160, QImage::Format_ARGB32);
    photo.fill(photoColour);
    view->setImage(photo);
    QCoreApplication::processEvents();
    QWidget* window = view->window();
    const QImage shown = window->grab().toImage();
    const qreal scale = shown.devicePixelRatio();
    const auto at = [&](const QPoint& point) {
        const QPoint p = view->mapTo(window, point);
        return shown.pixelColor(int(p.x() * scale), int(p.y() * scale));
    };
    const int w = view->width(), h = view->height();
    if (at(QPoint(w / 2, h / 2)) != photoColour) return false;
    for (const QPoint& corner : {QPoint(1, 1), QPoint(w - 2, 1), QPoint(1, h - 2), QPoint(w - 2, h - 2)})
        if (at(corner) == photoColour) return false;
    return true;
}

void screenshot(QWidget* widget, const QString& name) {
    const QString dir = qEnvironmentVariable("QP_SCREENSHOTS");
    if (dir.isEmpty() || !widget) return;
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    QWidget* target = widget->window() ? widget->window() : widget;
    target->grab().save(dir + QLatin1Char('/') + name + u".png"_s);
}

}  // namespace QpTestUi
