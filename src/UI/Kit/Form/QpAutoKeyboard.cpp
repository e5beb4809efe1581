/*
 * Keeps a scroll view's bottom inset clear of the keyboard by watching the keyboard's will-show
 * and will-hide notifications for that view. The insets from before the keyboard appeared are kept
 * in an AutoKeyboardItem child of the scroll view. On the first will-show, setAutoKeyboardItem
 * saves them; on later will-shows it hands back the same saved insets, so each show adds the
 * keyboard height to the original insets. On will-hide, clearAutoKeyboardItem puts them back and
 * clears the flag. Observation starts only with AutoKeyboard, and EndAutoKeyboard removes both
 * observers.
 */
#include "QpAutoKeyboard.h"
#include "AutoKeyboardItem.h"
#include "QpAnimation.h"
#include "QpKeyboard.h"
#include "QpNotificationCenter.h"
#include "QpScrollView.h"
#include <QPointer>

AutoKeyboardItem* autoKeyboardItem(QpScrollView* scrollView, bool create) {
    if (!scrollView) return nullptr;
    // Only direct children are searched, so an item belonging to a nested scroll view is never
    // mistaken for this view's own.
    auto* item = scrollView->findChild<AutoKeyboardItem*>(QString(), Qt::FindDirectChildrenOnly);
    // The item is parented to the scroll view, so the saved insets are deleted together with the
    // view.
    if (!item && create) item = new AutoKeyboardItem(scrollView);
    return item;
}

QpEdgeInsets setAutoKeyboardItem(QpScrollView* scrollView, const QpEdgeInsets& current) {
    AutoKeyboardItem* item = autoKeyboardItem(scrollView, true);
    if (!item) return current;
    // The keyboard can be shown again while it is already up. The insets from before the first
    // show win, so the height is not added twice: bottom 10 with a 300-high keyboard gives 310 on
    // both shows, not 610.
    if (item->hasSave) return item->insets;
    item->insets = current;
    item->hasSave = true;
    return item->insets;
}

QpEdgeInsets clearAutoKeyboardItem(QpScrollView* scrollView) {
    if (!scrollView) return {};
    AutoKeyboardItem* item = autoKeyboardItem(scrollView, false);
    if (!item || !item->hasSave) {
        // Nothing saved (the observation began while the keyboard was up): keep what is there.
        return scrollView->contentInset();
    }
    // Clearing the flag lets the next will-show save the insets current at that time.
    item->hasSave = false;
    scrollView->setContentInset(item->insets);
    return item->insets;
}

void AutoKeyboard(QpScrollView* scrollView) {
    if (!scrollView) return;
    EndAutoKeyboard(scrollView);   // observe once, however often it is switched on
    auto& center = QpNotificationCenter::defaultCenter();
    // The observers capture a QPointer rather than the raw pointer, so a notification that arrives
    // after the view is deleted does nothing.
    QPointer<QpScrollView> view(scrollView);
    center.addObserver(scrollView, QpKeyboard::willShowNotification(), [view](const QpNotification& n) {
        if (!view) return;
        const QRectF frame = n.userInfo.value(QpKeyboard::frameEndUserInfoKey()).toRectF();
        const double seconds = n.userInfo.value(QpKeyboard::animationDurationUserInfoKey()).toDouble();
        // The pre-keyboard insets are fixed here, before the animation starts, and the block adds
        // to them rather than to the view's inset at the moment it runs.
        const QpEdgeInsets saved = setAutoKeyboardItem(view, view->contentInset());
        QpAnimation::perform(qint64(seconds * 1000), view, [view, saved, frame]() {
            if (!view) return;
            QpEdgeInsets insets = saved;
            // For example, a saved bottom of 10 and a keyboard frame 300 high give a bottom inset
            // of 310.
            insets.bottom += frame.height();
            view->setContentInset(insets);
        });
    });
    center.addObserver(scrollView, QpKeyboard::willHideNotification(), [view](const QpNotification&) {
        if (view) clearAutoKeyboardItem(view);
    });
    // Dragging the content dismisses the keyboard, which then reaches the will-hide observer and
    // restores the insets.
    scrollView->setKeyboardDismissMode(QpScrollView::KeyboardDismissMode::OnDrag);
}

void EndAutoKeyboard(QpScrollView* scrollView) {
    if (!scrollView) return;
    auto& center = QpNotificationCenter::defaultCenter();
    center.removeObserver(scrollView, QpKeyboard::willShowNotification());
    center.removeObserver(scrollView, QpKeyboard::willHideNotification());
}

void ViewTapFirResignEdit(QpScrollView* scrollView, QObject*) {
    if (!scrollView) return;
    // When the scroll view has a parent widget, editing ends there, which also covers fields
    // outside the scroll view itself.
    QpKeyboard::endEditing(scrollView->parentWidget() ? scrollView->parentWidget() : scrollView);
}
