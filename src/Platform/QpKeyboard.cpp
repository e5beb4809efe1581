#include "QpKeyboard.h"
#include "QpNotificationCenter.h"
#include <QApplication>
#include <QWidget>

QString QpKeyboard::willShowNotification() { return QStringLiteral("QpKeyboardWillShowNotification"); }
QString QpKeyboard::willHideNotification() { return QStringLiteral("QpKeyboardWillHideNotification"); }
QString QpKeyboard::frameEndUserInfoKey() { return QStringLiteral("QpKeyboardFrameEndUserInfoKey"); }
QString QpKeyboard::animationDurationUserInfoKey() { return QStringLiteral("QpKeyboardAnimationDurationUserInfoKey"); }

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
    if (!view || !focus) return;
    if (focus == view || view->isAncestorOf(focus)) focus->clearFocus();
}
