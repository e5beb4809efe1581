#pragma once
#include <QString>
#include <QVariant>

class QpModelCheckCDN;

// Where the servers are. The address list last stored by the address-list check wins; otherwise
// the bundled settings file answers by the build number of the bundle version.
class QpSetting {
public:
    static QString url();       // application server
    static QString urlFile();   // file server
    static QString urlCDN();    // content-distribution server

    static QString urlHelp();
    static QString urlHelpMerchantVoucher();
    static QString urlHelpCompanyVoucher();
    static QString versionOfUserGuild();   // null when the settings give none
    static QString appUUID();              // "" without a settings file

    static QVariant getCDNVer();           // the stored list's version, 0 when none
    static void setCDN(const QpModelCheckCDN& answer);
    static QString editUrl(const QString& host, const QVariant& port, const QVariant& sslport);

    // Any other entry of the settings file (null when absent).
    static QVariant settingValue(const QString& key);

    static const QString kStoredListKey;   // "QpUtility-CDN"
};
