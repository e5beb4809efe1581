/*
 * Checks the map access key and keeps the package's foreground flag, which is shared by the whole
 * process and starts true. The delegate is stored whether or not the key is accepted.
 */
#include "QpMapManager.h"

namespace {
bool& foreground() {
    static bool inForeground = true;
    return inForeground;
}
}  // namespace

bool QpMapManager::isValidKey(const QString& key) {
    // The key must be exactly 24 characters, each a digit or an ASCII letter; anything else,
    // including an empty key, is refused.
    if (key.size() != 24) return false;
    for (const QChar c : key)
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return false;
    return true;
}

bool QpMapManager::start(const QString& key, QpMapGeneralDelegate* delegate) {
    m_delegate.set(delegate);
    m_started = isValidKey(key);
    return m_started;
}

void QpMapManager::willBackGround() { foreground() = false; }
void QpMapManager::didForeGround() { foreground() = true; }
bool QpMapManager::isInForeground() { return foreground(); }
