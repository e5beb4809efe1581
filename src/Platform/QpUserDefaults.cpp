/*
 * Keeps user settings as a QVariantMap in memory, loaded lazily from one file in the data folder
 * and written whole after each change. Every accessor calls ensureLoaded first, which reloads
 * whenever the data folder's path differs from the one last loaded, so switching folders switches
 * the settings. Reading and writing set the same fixed QDataStream version. A failed read leaves
 * the map empty and raises the damaged flag.
 */
#include "QpUserDefaults.h"
#include "QpDataFile.h"
#include "QpPaths.h"
#include <QDataStream>
#include <QFile>
#include <utility>

using namespace Qt::StringLiterals;

QpUserDefaults& QpUserDefaults::standard() {
    static QpUserDefaults defaults;
    return defaults;
}

QpUserDefaults::QpUserDefaults() = default;

QString QpUserDefaults::filePath() const { return QpPaths::data() + u"/userdefaults.dat"_s; }

void QpUserDefaults::ensureLoaded() const {
    // const_cast lets the const getters fill the cache; a change in QpPaths::data() triggers a
    // reload on the next access.
    if (m_loadedFrom != filePath()) const_cast<QpUserDefaults*>(this)->reload();
}

void QpUserDefaults::reload() {
    m_values.clear();
    m_damaged = false;
    m_loadedFrom = filePath();
    QFile f(m_loadedFrom);
    if (!f.open(QIODevice::ReadOnly)) {
        // A missing file just means no settings yet; one that exists but cannot be opened counts
        // as damaged.
        m_damaged = f.exists();
        return;
    }
    QDataStream in(&f);
    in.setVersion(QDataStream::Qt_6_4);
    QVariantMap values;
    in >> values;
    // Every write replaces the whole file at once, so a file that does not read whole is damaged.
    if (in.status() == QDataStream::Ok) m_values = values;
    else m_damaged = true;
}

bool QpUserDefaults::takeDamaged() {
    ensureLoaded();
    // Returns the flag and clears it, so only the first caller after a load sees true.
    return std::exchange(m_damaged, false);
}

QVariant QpUserDefaults::objectForKey(const QString& key) const {
    ensureLoaded();
    return m_values.value(key);
}

QString QpUserDefaults::stringForKey(const QString& key) const {
    const QVariant v = objectForKey(key);
    // A stored value that cannot become a string gives an empty string.
    return v.canConvert<QString>() ? v.toString() : QString();
}

bool QpUserDefaults::boolForKey(const QString& key) const { return objectForKey(key).toBool(); }

qint64 QpUserDefaults::integerForKey(const QString& key) const { return objectForKey(key).toLongLong(); }

bool QpUserDefaults::contains(const QString& key) const {
    ensureLoaded();
    return m_values.contains(key);
}

bool QpUserDefaults::setObject(const QVariant& value, const QString& key) {
    ensureLoaded();
    const bool remove = !value.isValid() || value.isNull();
    // Storing what is already stored leaves the file alone: each write is a synced file
    // replacement, and the launch stores several values that rarely change.
    const auto current = m_values.constFind(key);
    // Example: removing an absent key, or setting the int 5 where the int 5 is stored, returns
    // true without a write; the meta-type check makes a change from the int 5 to the string "5" a
    // real change.
    if (remove ? current == m_values.cend()
               : current != m_values.cend() && current->metaType() == value.metaType() && *current == value)
        return true;
    if (remove) m_values.remove(key);
    else m_values.insert(key, value);
    // The map changes before the write, so if the write fails the new value still holds in memory
    // and false is returned.
    return synchronize();
}

bool QpUserDefaults::removeObjectForKey(const QString& key) { return setObject(QVariant(), key); }

QVariantMap QpUserDefaults::dictionaryRepresentation() const {
    ensureLoaded();
    return m_values;
}

bool QpUserDefaults::synchronize() {
    ensureLoaded();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << m_values;
    // The whole map is written every time; setObject passes this result on to its caller.
    return QpDataFile::write(filePath(), bytes);
}
