#include "QpKeychainItem.h"
#include "QpPaths.h"
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

using namespace Qt::StringLiterals;

const QString QpKeychainItem::kService = u"service"_s;
const QString QpKeychainItem::kAccount = u"account"_s;
const QString QpKeychainItem::kData = u"data"_s;

QpKeychainItem::QpKeychainItem(const QString& identifier) : m_identifier(identifier) {}

QString QpKeychainItem::filePath() const {
    // The file name is the hex of the identifier, so no identifier can name another path.
    const QString dir = QpPaths::ensure(QpPaths::data() + u"/keychain"_s);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir + QLatin1Char('/') + QString::fromLatin1(m_identifier.toUtf8().toHex()) + u".item"_s;
}

QVariantMap QpKeychainItem::read(bool* damaged) const {
    QFile f(filePath());
    if (damaged) *damaged = false;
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

void QpKeychainItem::write(const QVariantMap& values) const {
    QSaveFile f(filePath());
    if (!f.open(QIODevice::WriteOnly)) return;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(QJsonDocument(QJsonObject::fromVariantMap(values)).toJson(QJsonDocument::Compact));
    f.commit();
}

QString QpKeychainItem::objectForKey(const QString& attribute) const { return read().value(attribute).toString(); }

void QpKeychainItem::setObject(const QString& value, const QString& attribute) {
    QVariantMap values = read();
    if (value.isNull()) values.remove(attribute);
    else values.insert(attribute, value);
    write(values);
}

void QpKeychainItem::resetKeychainItem() { QFile::remove(filePath()); }
