#include "QpTestUi.h"
#include "QpAlertView.h"
#include "QpImageView.h"
#include "QpLabelMutableString.h"
#include "QpPalette.h"
#include "QpWindow.h"
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>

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
