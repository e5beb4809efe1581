/*
 * Resolves the server addresses and bundled settings. An address comes from the list stored in
 * user defaults by setCDN when that list has a non-blank host for the name. Otherwise it comes
 * from the bundled settings file, keyed by the bundle's build number. Other settings are read
 * straight from the settings file on each call, and help and id entries turn null into "".
 */
#include "QpSetting.h"
#include "QpModelCheckCDN.h"
#include "QpPropertyList.h"
#include "QpRegex.h"
#include "QpUserDefaults.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;

const QString QpSetting::kStoredListKey = u"QpUtility-CDN"_s;

namespace {

// The settings file is read afresh on every call, as it is small and never changes at run time.
QVariantMap settings() { return QpPropertyList::fromResource(u"setting"_s, u"plist"_s).toMap(); }

// An absent key gives a null QString rather than "". versionOfUserGuild keeps that null, and the
// other getters pass it through orEmpty.
QString settingText(const QString& key) {
    const QVariant v = settings().value(key);
    return v.isValid() ? v.toString() : QString();
}

QString orEmpty(const QString& text) { return text.isNull() ? u""_s : text; }

// The build number is the fourth number of the bundle version; "." in the pattern matches any character.
QString serverFromSettings(const QString& table) {
    const QStringList groups =
        QpRegex::firstMatchGroups(u"[0-9]*.[0-9]*.[0-9]*.([0-9]*)"_s, QpUtility::getBundleVersion());
    if (groups.size() < 2) return u""_s;
    const QVariant entry = settings().value(table).toMap().value(groups.at(1));
    return entry.isValid() ? entry.toString() : QString();
}

QString serverAddress(const QString& name, const QString& table) {
    // A blank stored host means no usable stored address, and the lookup falls back to the
    // settings file.
    const QVariantMap stored = QpUserDefaults::standard().objectForKey(QpSetting::kStoredListKey).toMap();
    const QString host = stored.value(u"cdn-%1-url"_s.arg(name)).toString();
    if (!QpIsBlank(host))
        return QpSetting::editUrl(host, stored.value(u"cdn-%1-port"_s.arg(name)),
                                  stored.value(u"cdn-%1-sslport"_s.arg(name)));
    return serverFromSettings(table);
}

}  // namespace

QString QpSetting::url() { return serverAddress(u"app"_s, u"url"_s); }
QString QpSetting::urlFile() { return serverAddress(u"file"_s, u"url-file"_s); }
QString QpSetting::urlCDN() { return serverAddress(u"cdn"_s, u"url-cdn"_s); }

QString QpSetting::urlHelp() { return orEmpty(settingText(u"url-help"_s)); }
QString QpSetting::urlHelpMerchantVoucher() { return orEmpty(settingText(u"url-merchantVoucher"_s)); }
QString QpSetting::urlHelpCompanyVoucher() { return orEmpty(settingText(u"url-companyVoucherVoucher"_s)); }

QString QpSetting::versionOfUserGuild() { return settingText(u"version-user-guild"_s); }

QString QpSetting::appUUID() { return orEmpty(settingText(u"app-uuid"_s)); }

QVariant QpSetting::settingValue(const QString& key) { return settings().value(key); }

QVariant QpSetting::getCDNVer() {
    const QVariant v = QpUserDefaults::standard().objectForKey(kStoredListKey).toMap().value(u"cdn-ver"_s);
    return v.isValid() ? v : QVariant(0);
}

void QpSetting::setCDN(const QpModelCheckCDN& answer) {
    // Without updateFlag the stored list is kept. With it, the whole list is replaced, so a name
    // absent from the answer loses its stored address and falls back to the settings file.
    if (!answer.updateFlag) return;
    QVariantMap list;
    list.insert(u"cdn-ver"_s, answer.verNo);
    for (const QpModelCheckCDNItem& item : answer.cdnList) {
        const QString name = item.name.toString();
        // Entries named anything other than app, file or cdn are not stored.
        if (name != QLatin1String("app") && name != QLatin1String("file") && name != QLatin1String("cdn")) continue;
        const QString address = item.address.has() ? QpTrimString(item.address.toString()) : u""_s;
        list.insert(u"cdn-%1-url"_s.arg(name), address);
        list.insert(u"cdn-%1-port"_s.arg(name), item.port);
        list.insert(u"cdn-%1-sslport"_s.arg(name), item.sslPort);
    }
    QpUserDefaults::standard().setObject(list, kStoredListKey);
}

QString QpSetting::editUrl(const QString& host, const QVariant& port, const QVariant& sslport) {
    const bool secure = sslport.isValid() && sslport.toLongLong() > 0;
    return u"%1://%2:%3/"_s
        .arg(secure ? u"https"_s : u"http"_s, host,
             secure ? QString::number(sslport.toLongLong()) : port.toString());
}
