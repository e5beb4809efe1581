#include "QpKeychainItem.h"
#include "QpDataFile.h"
#include "QpPaths.h"
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

const QString QpKeychainItem::kService = u"service"_s;
const QString QpKeychainItem::kAccount = u"account"_s;
const QString QpKeychainItem::kData = u"data"_s;

namespace {
// Items whose last change could not be stored, by file: their values in force for this run. A later
// change that is stored drops the entry, and the file is read again.
QHash<QString, QVariantMap>& unstored() {
    static QHash<QString, QVariantMap> items;
    return items;
}
}  // namespace

QpKeychainItem::QpKeychainItem(const QString& identifier) : m_identifier(identifier) {}

QString QpKeychainItem::filePath() const {
    // The file name is the hex of the identifier, so no identifier can name another path.
    const QString dir = QpPaths::ensure(QpPaths::data() + u"/keychain"_s);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir + QLatin1Char('/') + QString::fromLatin1(m_identifier.toUtf8().toHex()) + u".item"_s;
}

QVariantMap QpKeychainItem::read(const QString& path, bool* damaged) const {
    if (damaged) *damaged = false;
    if (const auto kept = unstored().constFind(path); kept != unstored().cend()) return *kept;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (damaged) *damaged = f.exists();
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(f.readAll(), &error);
    // Every write replaces the whole file with one object, so anything else is damage.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        if (damaged) *damaged = true;
        return {};
    }
    return document.object().toVariantMap();
}

bool QpKeychainItem::store(const QString& path, const QVariantMap& values) const {
    const bool stored = values.isEmpty()
                            ? QpDataFile::remove(path)
                            : QpDataFile::write(path, QJsonDocument(QJsonObject::fromVariantMap(values)).toJson(QJsonDocument::Compact));
    if (stored) unstored().remove(path);
    else unstored().insert(path, values);
    return stored;
}

QString QpKeychainItem::objectForKey(const QString& attribute) const { return read(filePath()).value(attribute).toString(); }

bool QpKeychainItem::setObject(const QString& value, const QString& attribute) {
    const QString path = filePath();
    QVariantMap values = read(path);
    const QVariantMap before = values;
    if (value.isNull()) values.remove(attribute);
    else values.insert(attribute, value);
    // No change leaves a stored item alone; one whose last change is still unstored is tried again.
    if (values == before && !unstored().contains(path)) return true;
    return store(path, values);
}

bool QpKeychainItem::resetKeychainItem() { return store(filePath(), {}); }
