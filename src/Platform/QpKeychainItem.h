#pragma once
#include <QString>
#include <QVariantMap>

// One generic-password item of the keychain, identified by a string. Attributes are kept
// by name ("service", "account", "data", ...). The store is a file per item in the data
// folder, readable and writable by the owner only. When a change cannot be stored (a full disk, a
// read-only folder), the item's values in force for the rest of the run are the changed ones, and the
// setter returns false.
class QpKeychainItem {
public:
    explicit QpKeychainItem(const QString& identifier);

    QString objectForKey(const QString& attribute) const;
    bool setObject(const QString& value, const QString& attribute);
    bool resetKeychainItem();   // removes every attribute
    // Every stored attribute with its value, read at once; `damaged` tells, when given, whether the file
    // is there but does not hold a readable item (then nothing is returned).
    QVariantMap values(bool* damaged = nullptr) const { return read(filePath(), damaged); }

    QString identifier() const { return m_identifier; }
    QString filePath() const;

    static const QString kService;
    static const QString kAccount;
    static const QString kData;

private:
    QString m_identifier;
    QVariantMap read(const QString& path, bool* damaged = nullptr) const;
    bool store(const QString& path, const QVariantMap& values) const;   // an empty item removes the file
};
