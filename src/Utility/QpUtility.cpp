/*
 * Collects the application's shared helpers as static QpUtility members and free functions.
 * Session values go to user defaults. The password and both login tokens go to a separate keychain
 * item, built anew on each call by secretsItem, while the device identifier lives in the keychain
 * item named by the bundle identifier alone. Text lookup and the push token go up to the
 * registered QpSessionProvider. It is held in a function-local static pointer that stays null
 * until setSessionProvider runs, and both fall back when it is null. The other helpers compute MD5
 * digests with OpenSSL, turn loosely typed QVariant values into integer and amount texts, and
 * check form input.
 */
#include "QpUtility.h"
#include "QpApplication.h"
#include "QpBundle.h"
#include "QpDeviceInfo.h"
#include "QpKeychainItem.h"
#include "QpMoney.h"
#include "QpRegex.h"
#include "QpScreenRegistry.h"
#include "QpSessionProvider.h"
#include "QpUserDefaults.h"
#include "QpViewController.h"
#include <QDate>
#include <QFile>
#include <QJsonValue>
#include <QUuid>
#include <QtDebug>
#include <openssl/evp.h>
#include <cmath>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
const QString kUserIdKey = u"QpUtility-UserId"_s;
const QString kLoginTokenKey = u"QpUtility-LoginToken"_s;
const QString kLoginTokenGuestKey = u"QpUtility-LoginToken-Guest"_s;
const QString kGuestUserNameKey = u"QpUtility-GuestUserName"_s;
const QString kUserNameKey = u"username"_s;
const QString kPasswordKey = u"password"_s;
const QString kCityIdKey = u"QpUtility-CityId"_s;
const QString kCityNameKey = u"QpUtility-CityName"_s;

// Returned by reference so setSessionProvider can assign through it. The pointer is not owned, so
// it is usable only while the registered holder lives.
QpSessionProvider*& provider() {
    static QpSessionProvider* current = nullptr;
    return current;
}

QString defaultsString(const QString& key) { return QpUserDefaults::standard().stringForKey(key); }

bool setDefaultsString(const QString& key, const QString& value) {
    // Only a null string removes the key. An empty but non-null string is stored as empty.
    if (value.isNull()) return QpUserDefaults::standard().removeObjectForKey(key);
    return QpUserDefaults::standard().setObject(value, key);
}

// The password and the session tokens are kept in one keychain item of their own, apart from
// the device identifier's item, one attribute each.
QpKeychainItem secretsItem() { return QpKeychainItem(QpBundle::identifier() + u".session"_s); }

// A new item object is made for every read and write, so no keychain state is cached here between
// calls.
QString secret(const QString& key) { return secretsItem().objectForKey(key); }

bool setSecret(const QString& key, const QString& value) {
    QpKeychainItem item = secretsItem();
    return item.setObject(value, key);   // a null value removes the attribute
}

QString storedOrDefault(const QString& key, const QString& fallback) {
    const QString value = defaultsString(key);
    // Blank means empty after trimming, so a value of only white space also falls back.
    return value.trimmed().isEmpty() ? fallback : value;
}

QString hexDigits(const unsigned char* bytes, unsigned int length, bool upper) {
    // Example: the bytes 0x0A 0xFF give "0aff", or "0AFF" when upper is set.
    const QString hex = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), int(length)).toHex());
    return upper ? hex.toUpper() : hex;
}

QString md5Hex(const QByteArray& data, bool upper) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // One-shot digest of the whole buffer. A failure gives a null string rather than a partial
    // digest.
    if (EVP_Digest(data.constData(), size_t(data.size()), digest, &length, EVP_md5(), nullptr) != 1) return {};
    return hexDigits(digest, length, upper);
}

// A number's leading part as the platform's text-to-number conversions read it: white space,
// an optional sign, then as many characters as form a number; nothing readable gives 0.
QString leadingNumber(const QString& text, bool allowFraction) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace()) ++i;
    const qsizetype start = i;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) ++i;
    const qsizetype digitsStart = i;
    while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9') ++i;
    bool hasDigits = i > digitsStart;
    if (allowFraction) {
        if (i < n && text.at(i) == u'.') {
            qsizetype j = i + 1;
            while (j < n && text.at(j) >= u'0' && text.at(j) <= u'9') ++j;
            // A "." counts only when digits stand on at least one side of it. ".5" and "5." are
            // numbers; a lone "." is not.
            if (hasDigits || j > i + 1) {
                hasDigits = true;
                i = j;
            }
        }
        // An exponent is taken only after a mantissa and only when it has digits. "1e5" is read
        // whole, while "1e" stops before the e.
        if (hasDigits && i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
            qsizetype j = i + 1;
            if (j < n && (text.at(j) == u'+' || text.at(j) == u'-')) ++j;
            const qsizetype expStart = j;
            while (j < n && text.at(j) >= u'0' && text.at(j) <= u'9') ++j;
            if (j > expStart) i = j;
        }
    }
    // Example: "  -12.5e3kg" gives "-12.5e3" with fractions allowed and "-12" without. "abc" gives
    // a null string.
    return hasDigits ? text.mid(start, i - start) : QString();
}

qint64 clampToInt64(double value) {
    if (!std::isfinite(value)) return 0;
    // The bounds sit just inside the qint64 range, so the cast below never overflows. NaN and the
    // infinities give 0.
    if (value >= 9.2e18) return std::numeric_limits<qint64>::max();
    if (value <= -9.2e18) return std::numeric_limits<qint64>::min();
    // Truncates toward zero: 3.9 gives 3, and -3.9 gives -3.
    return qint64(std::trunc(value));
}

// A JSON value (as the models keep them) counts as the value it holds.
QVariant unwrapped(const QVariant& value) {
    // A JSON null converts to a nullptr-typed variant, which isNothing catches by its type.
    if (value.typeId() == QMetaType::QJsonValue) return value.value<QJsonValue>().toVariant();
    return value;
}

bool isNothing(const QVariant& value) {
    return !value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr;
}

bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    // Bool counts as a number, so true reads as 1 in both QpIntString and QpAmountString.
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isText(const QVariant& value) {
    // A QByteArray is later read through toString, that is, as UTF-8.
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
}

bool lengthWithin(const std::optional<QString>& text, qsizetype limit, bool allowEmpty) {
    // std::nullopt fails whatever allowEmpty says. Sizes count UTF-16 units.
    if (!text) return false;
    if (text->size() > limit) return false;
    return allowEmpty || !text->isEmpty();
}

// Only what a dialler understands goes into the link.
QString dialableNumber(const QString& number) {
    QString digits;
    for (const QChar c : number) {
        // Spaces, parentheses, letters and everything else are dropped: "(021) 555-01 23" becomes
        // "021555-0123".
        if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'*' || c == u'#' || c == u'-') digits.append(c);
    }
    return digits;
}
}

// --- Session values ---

QString QpUtility::getUserId() { return defaultsString(kUserIdKey); }
bool QpUtility::setUserId(const QString& userId) { return setDefaultsString(kUserIdKey, userId); }

QString QpUtility::getLoginToken() { return secret(kLoginTokenKey); }
bool QpUtility::setLoginToken(const QString& token) { return setSecret(kLoginTokenKey, token); }

QString QpUtility::getLoginTokenGuest() { return secret(kLoginTokenGuestKey); }
bool QpUtility::setLoginTokenGuest(const QString& token) { return setSecret(kLoginTokenGuestKey, token); }

QString QpUtility::getGuestUserName() {
    const QString name = defaultsString(kGuestUserNameKey);
    // A missing value comes back as "" rather than null, so callers never have to check for null.
    return name.isNull() ? u""_s : name;
}
bool QpUtility::setGuestUserName(const QString& name) { return setDefaultsString(kGuestUserNameKey, name); }

QString QpUtility::getUserName() { return defaultsString(kUserNameKey); }

QString QpUtility::getUserNameSecure() {
    const QString name = getUserName();
    // Example: "13812345678" keeps "138", adds "****" and appends from index 7, giving
    // "138****5678". A name of 7 or fewer characters comes back as it is.
    if (name.size() <= 7) return name;
    return name.left(3) + u"****"_s + name.mid(7);
}

bool QpUtility::setUserName(const QString& name) { return setDefaultsString(kUserNameKey, name); }

QString QpUtility::getPassword() { return secret(kPasswordKey); }
bool QpUtility::setPassword(const QString& password) { return setSecret(kPasswordKey, password); }

QString QpUtility::getCityId() { return storedOrDefault(kCityIdKey, u"2"_s); }
QString QpUtility::getCityName() { return storedOrDefault(kCityNameKey, u"上海市"_s); }

void QpUtility::setCity(const QString& cityId, const QString& cityName) {
    setDefaultsString(kCityIdKey, cityId);
    setDefaultsString(kCityNameKey, cityName);
    // Both keys are written before one flush. The results of the two setters are ignored, so
    // setCity reports no failure; a null argument removes its key.
    QpUserDefaults::standard().synchronize();
}

// --- Device and identifiers ---

QString QpUtility::getDeviceId() {
    QpKeychainItem item(QpBundle::identifier());
    // The identifier sits in the service attribute of the item named by the bundle identifier,
    // apart from the secrets item.
    QString deviceId = item.objectForKey(QpKeychainItem::kService);
    if (deviceId.trimmed().isEmpty()) {
        // A blank stored value is replaced and written back. The new identifier is returned even
        // if that write fails, in which case the next call makes yet another.
        deviceId = gen_uuid();
        item.setObject(deviceId, QpKeychainItem::kService);
    }
    return deviceId;
}

QString QpUtility::gen_uuid() {
    const QString value = uuid();
    qInfo().noquote() << u"UUID:%1"_s.arg(value);
    return value;
}

QString QpUtility::uuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

QString QpUtility::getDeviceToken() {
    // With no registered provider, or no token yet, the result is "" rather than null.
    const QString token = provider() ? provider()->deviceToken() : QString();
    return token.isNull() ? u""_s : token;
}

QString QpUtility::getOS() { return u"2"_s; }

QString QpUtility::getDeviceType() {
    // The comparison is exact, so any model text other than "iPad" gives "1".
    return QpDeviceInfo::model() == QLatin1String("iPad") ? u"2"_s : u"1"_s;
}

QString QpUtility::getSystemVersion() {
    const QString version = QpDeviceInfo::systemVersion();
    return version.isEmpty() ? u""_s : version;
}

QString QpUtility::getDeviceVersion() {
    const QString machine = QpDeviceInfo::machine();
    return machine.isNull() ? u""_s : machine;
}

QString QpUtility::getBundleVersion() {
    const QString version = QpBundle::version();
    return version.isNull() ? u""_s : version;
}

// --- Digests and hex ---

QString QpUtility::md5(const QString& text) { return md5Hex(text.toUtf8(), true); }

QString QpUtility::fileMD5(const QString& path) {
    const QString failure = u"ERROR GETTING FILE MD5"_s;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return failure;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) return failure;
    // Reads in 256 KiB chunks so that a large file is hashed without loading it whole.
    constexpr qint64 kChunkSize = 262144;
    QByteArray chunk(kChunkSize, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(chunk.data(), kChunkSize);
        // A read error partway through gives the failure text, never a digest of the bytes read so
        // far.
        if (read < 0) return failure;
        if (read == 0) break;
        if (EVP_DigestUpdate(context.get(), chunk.constData(), size_t(read)) != 1) return failure;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return failure;
    return hexDigits(digest, length, false);
}

QString QpUtility::fileMD5FromData(const QByteArray& data) {
    // Null data gives a null string, while empty non-null data gives the digest of zero bytes.
    if (data.isNull()) return {};
    return md5Hex(data, false);
}

QString QpUtility::stringWithHexBytes(const QByteArray& data) {
    // Example: the bytes 0x0A 0xFF give "0AFF".
    return QString::fromLatin1(data.toHex()).toUpper();
}

// --- Texts and dates ---

QString QpUtility::NSlocalizedStingKey(const QString& key) {
    const QpSessionProvider* session = provider();
    if (!session) return key;
    // A non-zero language type picks the Chinese table. An unloaded table and a missing key both
    // fall back to the key text itself.
    const std::optional<QpStringTable>& table =
        session->languageType() != 0 ? session->chineselanguage() : session->englishlanguage();
    if (!table) return key;
    const auto it = table->constFind(key);
    return it == table->constEnd() ? key : it.value();
}

QDateTime QpUtility::convertDateFromString(const QString& text) {
    // The pattern needs a four-digit year and two-digit month and day; other text gives an invalid
    // QDateTime. startOfDay gives local time.
    const QDate date = QDate::fromString(text, u"yyyy-MM-dd"_s);
    return date.isValid() ? date.startOfDay() : QDateTime();
}

// --- Screens and actions ---

QpViewController* QpUtility::getControllerWithStoryId(const QString& storyId, const QMetaObject& controller) {
    // The class name taken from the meta-object serves as the storyboard identifier.
    return getControllerWithStoryId(storyId, getSegueNameWithController(controller));
}

QpViewController* QpUtility::getControllerWithStoryId(const QString& storyId, const QString& identifer) {
    return QpScreenRegistry::instantiate(storyId, identifer);
}

QObject* QpUtility::instantiateObject(const QString& storyId, const QString& identifier) {
    // Used by the header template, which casts the object and deletes it when the cast fails.
    return getControllerWithStoryId(storyId, identifier);
}

QString QpUtility::getSegueNameWithController(const QMetaObject& controller) {
    // className includes any namespace qualification, so the storyboard identifier must match that
    // full name.
    return QString::fromLatin1(controller.className());
}

void QpUtility::dial(const QString& number) {
    const QString digits = dialableNumber(number);
    if (digits.isEmpty()) return;
    // The number is the link's path: as a host name, short digit runs would be read as an
    // address and "+" or "*" refused.
    QUrl url;
    url.setScheme(u"telprompt"_s);
    // DecodedMode makes QUrl percent-encode "#", so it stays part of the path instead of starting
    // a fragment.
    url.setPath(digits, QUrl::DecodedMode);
    QpApplication::openURL(url);
}

// --- The session holder ---

void QpUtility::setSessionProvider(QpSessionProvider* session) { provider() = session; }
QpSessionProvider* QpUtility::sessionProvider() { return provider(); }

// --- Plain functions ---

QString QpTrimString(const QString& text) {
    const QString trimmed = text.trimmed();
    // Trimming a null string still gives null, so it is turned into "" here.
    return trimmed.isNull() ? u""_s : trimmed;
}

bool QpIsBlank(const QString& text) { return QpTrimString(text).isEmpty(); }

QString QpSafeString(const QString& text) { return QpTrimString(text); }

QString QpIntString(const QVariant& given) {
    const QVariant value = unwrapped(given);
    qint64 number = 0;
    if (isNothing(value)) {
        number = 0;
    } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        // A floating value is truncated and clamped: 2.7 gives "2", and 1e30 gives the qint64
        // maximum.
        number = clampToInt64(value.toDouble());
    } else if (isNumber(value)) {
        number = value.toLongLong();
    } else if (isText(value)) {
        const QString leading = leadingNumber(value.toString(), false);
        bool ok = false;
        number = leading.toLongLong(&ok);
        // A readable number too large for qint64 saturates by its sign: twenty 9s give the
        // maximum, and the same with a leading "-" gives the minimum. Text with no leading digits
        // stays 0.
        if (!ok && !leading.isEmpty()) number = leading.startsWith(u'-') ? std::numeric_limits<qint64>::min()
                                                                        : std::numeric_limits<qint64>::max();
    }
    return QString::number(number);
}

QString QpAmountString(const QVariant& given) {
    const QVariant value = unwrapped(given);
    double number = 0;
    // Text goes through the same leading-number scan, with fraction and exponent, so "12.345abc"
    // gives 12.345. Lists, maps and other types stay 0.
    if (isNothing(value)) number = 0;
    else if (isNumber(value)) number = value.toDouble();
    else if (isText(value)) number = leadingNumber(value.toString(), true).toDouble();
    return QpAmountStringFromDouble(number);
}

// Rounding to cents and the "%0.2f" form both come from QpMoney.
QString QpAmountStringFromDouble(double value) { return QpMoney::fromNumber(value).toString(); }

bool QpIsNotEmpty(const QString& text) { return !text.isEmpty(); }

bool QpIsValidMobileNumber(const QString& text) {
    if (text.isEmpty()) return false;
    // The pattern needs 11 digits starting with 1. Any match gives a non-empty group list, which
    // is the test used here.
    return !QpRegex::firstMatchGroups(u"^(1)[0-9]{10}$"_s, text).isEmpty();
}

bool QpIsValidEmail(const QString& text) {
    if (text.isNull()) return false;
    // matchesWhole anchors both ends, so the pattern needs no ^ or $. The last label must be 2 to
    // 4 letters, and an empty text fails the regex.
    return QpRegex::matchesWhole(u"[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}"_s, text);
}

bool QpIsValidPasswordPair(const QString& password, const QString& confirmation) {
    // The comparison is exact and case-sensitive. The length, from 1 to 32, counts UTF-16 units.
    if (password != confirmation) return false;
    return password.size() >= 1 && password.size() <= 32;
}

// Only the length is checked, in UTF-16 units, so any four characters pass.
bool QpIsValidVerifyCode(const QString& text) { return text.size() == 4; }

bool QpIsLengthWithin32(const std::optional<QString>& text, bool allowEmpty) { return lengthWithin(text, 32, allowEmpty); }

bool QpIsLengthWithin256(const std::optional<QString>& text, bool allowEmpty) {
    return lengthWithin(text, 256, allowEmpty);
}
