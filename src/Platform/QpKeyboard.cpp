/*
 * Posts the keyboard's will-show and will-hide notifications through the default
 * QpNotificationCenter with no sender, each carrying the end frame and the animation duration
 * under fixed key strings. It also takes the focus away from a widget inside a given view.
 */
#include "QpKeyboard.h"
#include "QpNotificationCenter.h"
#include <QApplication>
#include <QWidget>

using namespace Qt::StringLiterals;

QString QpKeyboard::willShowNotification() { return u"QpKeyboardWillShowNotification"_s; }
QString QpKeyboard::willHideNotification() { return u"QpKeyboardWillHideNotification"_s; }
QString QpKeyboard::frameEndUserInfoKey() { return u"QpKeyboardFrameEndUserInfoKey"_s; }
QString QpKeyboard::animationDurationUserInfoKey() { return u"QpKeyboardAnimationDurationUserInfoKey"_s; }

void QpKeyboard::postWillShow(const QRectF& endFrame, double durationSeconds) {
    QpNotificationCenter::defaultCenter().postNotificationName(
        willShowNotification(), {},
        {{frameEndUserInfoKey(), endFrame}, {animationDurationUserInfoKey(), durationSeconds}});
}

void QpKeyboard::postWillHide(const QRectF& endFrame, double durationSeconds) {
    QpNotificationCenter::defaultCenter().postNotificationName(
        willHideNotification(), {},
        {{frameEndUserInfoKey(), endFrame}, {animationDurationUserInfoKey(), durationSeconds}});
}

void QpKeyboard::endEditing(QWidget* view) {
    QWidget* focus = QApplication::focusWidget();
    // A null view, or no focused widget in the application, does nothing.
    if (!view || !focus) return;
    // Only a focus on the view itself or inside it is cleared; a focus elsewhere stays.
    if (focus == view || view->isAncestorOf(focus)) focus->clearFocus();
}
