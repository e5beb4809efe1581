/*
 * Claims the shared pending flag and shows the screen's loading indicator in begin, then clears
 * the flag and hides the indicator in end.
 */
#include "QpSubmission.h"
#include "QpBaseViewController.h"
#include <utility>

QpSubmission::QpSubmission(QpBaseViewController* screen) : m_screen(screen) {}

bool QpSubmission::begin() {
    if (*m_pending) return false;
    *m_pending = true;
    if (m_screen) m_screen->loadingShow();
    return true;
}

void QpSubmission::end(const QPointer<QpBaseViewController>& screen, const std::shared_ptr<bool>& pending) {
    if (!std::exchange(*pending, false)) return;   // hidden once per request
    if (screen) screen->loadingHide();
}
