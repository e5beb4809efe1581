#pragma once
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The user-defaults store: a typed key-value file in the data folder, written through on every
// change so nothing is lost when the process ends (setting the value already stored is no change).
// Setting an invalid (null) value removes the key. The values in memory are the ones in force: when the
// file cannot be written (a full disk, a read-only folder) a change holds for this run and the setter
// returns false.
class QpUserDefaults {
public:
    static QpUserDefaults& standard();

    QVariant objectForKey(const QString& key) const;
    QString stringForKey(const QString& key) const;   // empty when absent
    bool boolForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;
    bool contains(const QString& key) const;

    bool setObject(const QVariant& value, const QString& key);
    bool removeObjectForKey(const QString& key);
    bool synchronize();
    QVariantMap dictionaryRepresentation() const;

    // Re-reads the file (after the data folder changed, as tests do).
    void reload();
    QString filePath() const;

    // Whether the file was there but could not be read when it was loaded (cut short, garbled or not
    // readable): such a file reads as empty settings. Answers true once per load; later writes replace
    // the file but do not make the lost values come back.
    bool takeDamaged();

private:
    QpUserDefaults();
    QVariantMap m_values;
    QString m_loadedFrom;
    bool m_damaged = false;
    void ensureLoaded() const;
};
