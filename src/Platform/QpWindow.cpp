/*
 * Provides a top-level fixed-size window that hosts a root view controller, a stack of modal
 * controllers over it, and overlay widgets kept on top of both. The key window and the screen size
 * are process-wide statics shared by every window. A new window becomes key when no key window
 * exists, and a change of screen size resizes only the key window. Controller swaps bracket show
 * and hide with begin and end appearance transitions on both the leaving and the arriving
 * controller.
 */
#include "QpWindow.h"
#include "QpSystemStyle.h"
#include "QpViewController.h"
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace {
QPointer<QpWindow>& keyWindowRef() { static QPointer<QpWindow> w; return w; }
QSize& screenSizeRef() { static QSize s(QpWindow::kDefaultWidth, QpWindow::kDefaultHeight); return s; }
}

QpWindow::QpWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(u"QpClient"_s);
    setFixedSize(screenSizeRef());
    QPalette p = palette();
    p.setColor(QPalette::Window, QpSystemStyle::kBackground);
    setPalette(p);
    setAutoFillBackground(true);
    if (!keyWindowRef()) keyWindowRef() = this;
}

QpWindow::~QpWindow() {
    if (keyWindowRef() == this) keyWindowRef() = nullptr;
}

QpWindow* QpWindow::keyWindow() { return keyWindowRef(); }

void QpWindow::makeKeyAndVisible() {
    keyWindowRef() = this;
    show();
}

QSize QpWindow::screenSize() { return screenSizeRef(); }

void QpWindow::setScreenSize(const QSize& size) {
    screenSizeRef() = size;
    if (QpWindow* w = keyWindowRef()) w->setFixedSize(size);
}

void QpWindow::setRootViewController(QpViewController* controller) {
    if (controller == m_root) return;
    QPointer<QpViewController> old = m_root;
    // The outgoing and incoming roots both begin their transitions before either ends. The old
    // root is then hidden and deleted later.
    if (old) old->beginAppearanceTransition(false, false);
    m_root = controller;
    if (controller) {
        controller->setParent(this);
        controller->setGeometry(rect());
        controller->loadViewIfNeeded();
        controller->beginAppearanceTransition(true, false);
        controller->show();
        // Lowered so any modals and overlays stay above the new root.
        controller->lower();
    }
    if (old) {
        old->endAppearanceTransition();
        old->hide();
        old->deleteLater();
    }
    if (controller) controller->endAppearanceTransition();
    raiseOverlays();
    Q_EMIT rootViewControllerChanged(controller);
}

QList<QpViewController*> QpWindow::modalControllers() const {
    QList<QpViewController*> out;
    for (const auto& p : m_modals)
        if (p) out.append(p.data());
    return out;
}

QpViewController* QpWindow::topController() const {
    const QList<QpViewController*> modals = modalControllers();
    return modals.isEmpty() ? m_root.data() : modals.last();
}

void QpWindow::presentModal(QpViewController* controller, bool animated) {
    if (!controller) return;
    QpViewController* below = topController();
    if (below) below->beginAppearanceTransition(false, animated);
    controller->setParent(this);
    controller->setGeometry(rect());
    controller->loadViewIfNeeded();
    controller->beginAppearanceTransition(true, animated);
    controller->show();
    controller->raise();
    m_modals.append(controller);
    if (below) below->endAppearanceTransition();
    controller->endAppearanceTransition();
    raiseOverlays();
}

void QpWindow::dismissModal(QpViewController* controller, bool animated) {
    if (!controller || !m_modals.contains(controller)) return;
    controller->beginAppearanceTransition(false, animated);
    // The dismissed controller is hidden but not deleted, and it stays a child of the window.
    m_modals.removeAll(controller);
    QpViewController* below = topController();
    if (below) below->beginAppearanceTransition(true, animated);
    controller->hide();
    controller->endAppearanceTransition();
    if (below) below->endAppearanceTransition();
}

void QpWindow::addOverlay(QWidget* overlay) {
    if (!overlay) return;
    overlay->setParent(this);
    m_overlays.append(overlay);
    overlay->show();
    overlay->raise();
}

void QpWindow::raiseOverlays() {
    // Destroyed overlays are pruned from the list first.
    m_overlays.removeAll(nullptr);
    for (const auto& o : m_overlays)
        if (o) o->raise();
}

void QpWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_root) m_root->setGeometry(rect());
    // The root and the modals follow the window's size; overlays keep their own.
    for (QpViewController* m : modalControllers()) m->setGeometry(rect());
}
