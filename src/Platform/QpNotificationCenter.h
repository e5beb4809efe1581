#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <vector>

struct QpNotification {
    QString name;
    QVariant object;       // what the poster passed (a flag, a model, a sender id)
    QVariantMap userInfo;
};

// Process-wide notification centre. Observers are either a QObject (removed automatically when
// it is destroyed) or a block with a token. Delivery is synchronous, in registration order.
class QpNotificationCenter {
public:
    using Block = std::function<void(const QpNotification&)>;
    using Token = quint64;

    static QpNotificationCenter& defaultCenter();

    // `observer` owns the registration: it ends with removeObserver(observer) or its destruction.
    void addObserver(QObject* observer, const QString& name, Block block);
    void removeObserver(QObject* observer);
    void removeObserver(QObject* observer, const QString& name);

    Token addObserverForName(const QString& name, Block block);
    void removeObserver(Token token);

    void postNotificationName(const QString& name, const QVariant& object = {}, const QVariantMap& userInfo = {});
    int observerCount(const QString& name) const;

private:
    struct Entry {
        Token token;
        QString name;
        QPointer<QObject> observer;
        bool ownedByObserver;
        Block block;
    };
    std::vector<Entry> m_entries;
    Token m_next = 1;
};
