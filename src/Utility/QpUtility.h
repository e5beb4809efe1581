#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

class QpSessionProvider;
class QpViewController;

// Class operations used everywhere: the session values kept between launches, the device
// identifier and device data sent with sign-ins, digests, text lookup in the string tables,
// screen creation from storyboards and dialling.
//
// Session values: a getter gives a null string when nothing is stored; a setter given a null
// string removes the value; every setter writes through at once and returns whether the value was
// stored (a value that could not be stored still holds for this run). The password and the two
// session tokens are secrets and live in a keychain item, not in user defaults.
class QpUtility {
public:
    // --- Session values ---
    static QString getUserId();
    static bool setUserId(const QString& userId);
    // The two token setters only store: the session changes its tokens through QpSessionToken, which
    // also hands the token in force to the live API clients.
    static QString getLoginToken();
    static bool setLoginToken(const QString& token);
    static QString getLoginTokenGuest();
    static bool setLoginTokenGuest(const QString& token);
    static QString getGuestUserName();                 // "" when absent
    static bool setGuestUserName(const QString& name);
    static QString getUserName();
    // The user name with its 4th to 7th characters masked as "****" when it is longer than 7.
    static QString getUserNameSecure();
    static bool setUserName(const QString& name);
    static QString getPassword();
    static bool setPassword(const QString& password);
    static QString getCityId();                        // "2" when absent or blank
    static QString getCityName();                      // "上海市" when absent or blank
    static void setCity(const QString& cityId, const QString& cityName);

    // --- Device and identifiers ---
    // The device identifier kept in the keychain; made (and kept) when missing or blank.
    static QString getDeviceId();
    static QString gen_uuid();     // a new identifier, written to the system log
    static QString uuid();         // a new identifier, not logged
    static QString getDeviceToken();   // the push device token, "" when none
    static QString getOS();            // "2"
    static QString getDeviceType();    // "2" on a tablet ("iPad"), otherwise "1"
    static QString getSystemVersion();
    static QString getDeviceVersion();
    static QString getBundleVersion();

    // --- Digests and hex ---
    static QString md5(const QString& text);              // 32 upper-case hex digits of the UTF-8 bytes
    static QString fileMD5(const QString& path);          // 32 lower-case hex digits
    static QString fileMD5FromData(const QByteArray& data);   // lower case; null for null data
    static QString stringWithHexBytes(const QByteArray& data);   // "%02X" per byte

    // --- Texts and dates ---
    // The text of `key` in the table of the current language; the key itself when there is none.
    static QString NSlocalizedStingKey(const QString& key);
    // The local midnight of a "yyyy-MM-dd" text; invalid when the text does not parse.
    static QDateTime convertDateFromString(const QString& text);

    // --- Screens and actions ---
    // A new screen from the storyboard, identified by the class's name; nullptr when none.
    static QpViewController* getControllerWithStoryId(const QString& storyId, const QMetaObject& controller);
    static QpViewController* getControllerWithStoryId(const QString& storyId, const QString& identifer);
    template <class T>
    static T* getControllerWithStoryId(const QString& storyId) {
        QObject* object = instantiateObject(storyId, getSegueNameWithController(T::staticMetaObject));
        T* controller = qobject_cast<T*>(object);
        if (!controller) delete object;
        return controller;
    }
    static QString getSegueNameWithController(const QMetaObject& controller);
    // Asks the system to call the number (it asks the user first). The number is reduced to
    // digits and "+*#-" before it goes into the link.
    static void dial(const QString& number);

    // --- The session holder ---
    static void setSessionProvider(QpSessionProvider* provider);   // not owned
    static QpSessionProvider* sessionProvider();

private:
    static QObject* instantiateObject(const QString& storyId, const QString& identifier);
};

// --- Plain functions for forms and screens (lengths in UTF-16 units) ---
QString QpTrimString(const QString& text);    // without surrounding white space and line ends
bool QpIsBlank(const QString& text);          // nothing but white space and line ends, or empty
QString QpSafeString(const QString& text);    // the same; "" for nothing
// A number or a text (also inside a QJsonValue); a text counts by its leading number.
QString QpIntString(const QVariant& value);   // integer value as "%d"; "0" for nothing
// Amounts as "%0.2f", right to the cent (QpMoney::fromNumber: halves away from zero by the
// number's decimal digits); "0.00" for nothing.
QString QpAmountString(const QVariant& value);
QString QpAmountStringFromDouble(double value);
bool QpIsNotEmpty(const QString& text);
bool QpIsValidMobileNumber(const QString& text);
bool QpIsValidEmail(const QString& text);
bool QpIsValidPasswordPair(const QString& password, const QString& confirmation);
bool QpIsValidVerifyCode(const QString& text);
// A missing text (std::nullopt) is rejected; an empty one only when allowEmpty is false.
bool QpIsLengthWithin32(const std::optional<QString>& text, bool allowEmpty);
bool QpIsLengthWithin256(const std::optional<QString>& text, bool allowEmpty);
