#include "QpNotificationCenter.h"
#include <algorithm>

QpNotificationCenter& QpNotificationCenter::defaultCenter() {
    static QpNotificationCenter center;
    return center;
}

void QpNotificationCenter::addObserver(QObject* observer, const QString& name, Block block) {
    if (!observer || !block) return;
    m_entries.push_back({m_next++, name, observer, true, std::move(block)});
}

void QpNotificationCenter::removeObserver(QObject* observer) {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const Entry& e) { return e.ownedByObserver && e.observer == observer; }),
                    m_entries.end());
}

void QpNotificationCenter::removeObserver(QObject* observer, const QString& name) {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const Entry& e) {
                                       return e.ownedByObserver && e.observer == observer && e.name == name;
                                   }),
                    m_entries.end());
}

QpNotificationCenter::Token QpNotificationCenter::addObserverForName(const QString& name, Block block) {
    if (!block) return 0;
    const Token token = m_next++;
    m_entries.push_back({token, name, nullptr, false, std::move(block)});
    return token;
}

void QpNotificationCenter::removeObserver(Token token) {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const Entry& e) { return e.token == token; }),
                    m_entries.end());
}

void QpNotificationCenter::postNotificationName(const QString& name, const QVariant& object,
                                                const QVariantMap& userInfo) {
    // Observers may add or remove observers while being notified: deliver to a snapshot of
    // tokens and look each one up again before calling it.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const Entry& e) { return e.ownedByObserver && !e.observer; }),
                    m_entries.end());
    std::vector<Token> tokens;
    for (const Entry& e : m_entries)
        if (e.name == name) tokens.push_back(e.token);
    const QpNotification note{name, object, userInfo};
    for (Token t : tokens) {
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.token == t; });
        if (it == m_entries.end()) continue;
        if (it->ownedByObserver && !it->observer) continue;
        Block block = it->block;   // the entry may go away while the block runs
        block(note);
    }
}

int QpNotificationCenter::observerCount(const QString& name) const {
    return int(std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.name == name && (!e.ownedByObserver || e.observer);
    }));
}
