#include "QpHud.h"
#include "QpProgressHUD.h"
#include "QpWindow.h"
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
QPointer<QpProgressHUD>& toastSlot() {
    static QPointer<QpProgressHUD> hud;
    return hud;
}
QPointer<QpProgressHUD>& hudSlot() {
    static QPointer<QpProgressHUD> hud;
    return hud;
}

// Indicators on the window stay above the screens presented after them.
void keepOnTop(QWidget* view, QpProgressHUD* hud) {
    if (auto* window = qobject_cast<QpWindow*>(view)) window->addOverlay(hud);
}

void removeNow(QpProgressHUD* hud) {
    hud->hide(false);
    hud->setParent(nullptr);
    hud->deleteLater();
}
}  // namespace

void QpHud::toastMessage(const QString& message, QWidget* view) {
    if (QpProgressHUD* old = toastSlot()) {
        toastSlot() = nullptr;
        removeNow(old);
    }
    if (!view) return;
    auto* hud = new QpProgressHUD(view);
    hud->setObjectName(u"qpToast"_s);
    hud->setMode(QpProgressHUD::Mode::Text);
    hud->setLabelText(QString());
    hud->setDetailsLabelText(message);
    hud->setMargin(10);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setUserInteractionEnabled(false);
    hud->show(true);
    keepOnTop(view, hud);
    // The toast sits in the lower part of the view, clear of a loading indicator in the middle.
    const int top = view->height() * 2 / 5;
    hud->setGeometry(0, top, view->width(), view->height() - top);
    toastSlot() = hud;
    // Each toast owns its own timer, so a replaced toast's timer can never hide its successor.
    hud->hide(true, kToastMs);
}

void QpHud::showHudMessage(const QString& message, QWidget* view) {
    hideHudMessage();
    if (!view) return;
    auto* hud = new QpProgressHUD(view);
    hud->setObjectName(u"qpLoading"_s);
    hud->setLabelText(message);
    hud->show(true);
    keepOnTop(view, hud);
    hudSlot() = hud;
}

void QpHud::hideHudMessage() {
    QpProgressHUD* hud = hudSlot();
    if (!hud) return;
    hudSlot() = nullptr;
    removeNow(hud);
}

QpProgressHUD* QpHud::currentToast() { return toastSlot(); }
QpProgressHUD* QpHud::currentHud() { return hudSlot(); }
