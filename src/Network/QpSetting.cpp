#include "QpSetting.h"
#include "QpModelCheckCDN.h"
#include "QpPropertyList.h"
#include "QpRegex.h"
#include "QpUserDefaults.h"
#include "QpUtility.h"

const QString QpSetting::kStoredListKey = QStringLiteral("QpUtility-CDN");

namespace {

// The settings file is read afresh on every call, as it is small and never changes at run time.
QVariantMap settings() { return QpPropertyList::fromResource(QStringLiteral("setting"), QStringLiteral("plist")).toMap(); }

QString settingText(const QString& key) {
    const QVariant v = settings().value(key);
    return v.isValid() ? v.toString() : QString();
}

QString orEmpty(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// The build number is the fourth number of the bundle version; "." in the pattern matches any character.
QString serverFromSettings(const QString& table) {
    const QStringList groups =
        QpRegex::firstMatchGroups(QStringLiteral("[0-9]*.[0-9]*.[0-9]*.([0-9]*)"), QpUtility::getBundleVersion());
    if (groups.size() < 2) return QStringLiteral("");
    const QVariant entry = settings().value(table).toMap().value(groups.at(1));
    return entry.isValid() ? entry.toString() : QString();
}

QString serverAddress(const QString& name, const QString& table) {
    const QVariantMap stored = QpUserDefaults::standard().objectForKey(QpSetting::kStoredListKey).toMap();
    const QString host = stored.value(QStringLiteral("cdn-%1-url").arg(name)).toString();
    if (!QpIsBlank(host))
        return QpSetting::editUrl(host, stored.value(QStringLiteral("cdn-%1-port").arg(name)),
                                  stored.value(QStringLiteral("cdn-%1-sslport").arg(name)));
    return serverFromSettings(table);
}

}  // namespace

QString QpSetting::url() { return serverAddress(QStringLiteral("app"), QStringLiteral("url")); }
QString QpSetting::urlFile() { return serverAddress(QStringLiteral("file"), QStringLiteral("url-file")); }
QString QpSetting::urlCDN() { return serverAddress(QStringLiteral("cdn"), QStringLiteral("url-cdn")); }

QString QpSetting::urlHelp() { return orEmpty(settingText(QStringLiteral("url-help"))); }
QString QpSetting::urlHelpMerchantVoucher() { return orEmpty(settingText(QStringLiteral("url-merchantVoucher"))); }
QString QpSetting::urlHelpCompanyVoucher() { return orEmpty(settingText(QStringLiteral("url-companyVoucherVoucher"))); }

QString QpSetting::versionOfUserGuild() { return settingText(QStringLiteral("version-user-guild")); }

QString QpSetting::appUUID() { return orEmpty(settingText(QStringLiteral("app-uuid"))); }

QVariant QpSetting::settingValue(const QString& key) { return settings().value(key); }

QVariant QpSetting::getCDNVer() {
    const QVariant v = QpUserDefaults::standard().objectForKey(kStoredListKey).toMap().value(QStringLiteral("cdn-ver"));
    return v.isValid() ? v : QVariant(0);
}

void QpSetting::setCDN(const QpModelCheckCDN& answer) {
    if (!answer.updateFlag) return;
    QVariantMap list;
    list.insert(QStringLiteral("cdn-ver"), answer.verNo);
    for (const QpModelCheckCDNItem& item : answer.cdnList) {
        const QString name = item.name.toString();
        if (name != QLatin1String("app") && name != QLatin1String("file") && name != QLatin1String("cdn")) continue;
        const QString address = item.address.has() ? QpTrimString(item.address.toString()) : QStringLiteral("");
        list.insert(QStringLiteral("cdn-%1-url").arg(name), address);
        list.insert(QStringLiteral("cdn-%1-port").arg(name), item.port);
        list.insert(QStringLiteral("cdn-%1-sslport").arg(name), item.sslPort);
    }
    QpUserDefaults::standard().setObject(list, kStoredListKey);
}

QString QpSetting::editUrl(const QString& host, const QVariant& port, const QVariant& sslport) {
    const bool secure = sslport.isValid() && sslport.toLongLong() > 0;
    return QStringLiteral("%1://%2:%3/")
        .arg(secure ? QStringLiteral("https") : QStringLiteral("http"), host,
             secure ? QString::number(sslport.toLongLong()) : port.toString());
}
