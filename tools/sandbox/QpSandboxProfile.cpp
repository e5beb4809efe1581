/*
 * Serves the sandbox user's profile. It picks the employee identity at sign-in, rebuilds the user
 * and employee parts of user-information answers, and records profile updates. It also trims the
 * member cards of a store. seed takes the starting user and employee ids from the sign-in fixture,
 * and signin may later switch the employee. showUser lays the recorded changes and the account's
 * phone number over every user it returns. Guests, whose account id is negative, get the guest
 * user and no employee.
 */
#include "QpSandboxProfile.h"

#include "QpSandboxAccounts.h"
#include "QpSandboxJson.h"
#include "QpSandboxPaths.h"
#include "QpSandboxUserData.h"

using namespace Qt::StringLiterals;
using namespace QpSandboxJson;

void QpSandboxProfile::addPaths(QpSandboxPaths& paths) {
    paths.add(u"userInfo/getUserInfo.do"_s, &QpSandboxUserData::profile, &QpSandboxProfile::userInfo);
    paths.add(u"userInfo/updateUserInfo.do"_s, &QpSandboxUserData::profile, &QpSandboxProfile::userUpdate);
    paths.add(u"memberCard/getCardsByStoreId.do"_s, &QpSandboxUserData::profile, &QpSandboxProfile::storeCards);
}

void QpSandboxProfile::seed(const QpSandboxFixtures& fixtures) {
    const QJsonObject signin = fixtures.read(u"user/signin.do"_s);
    m_userId = valueAt(signin, u"body.user.userId"_s).toInteger();
    m_employeeId = valueAt(signin, u"body.employee.employeeId"_s).toInteger();
}

// The employee only changes when the requested id is listed among the user-list identities. An
// unknown or empty id keeps the previous employee.
void QpSandboxProfile::signin(QpSandboxCall& call) {
    const QString wanted = text(call.body.value(u"employeeId"_s));
    const QJsonArray identities = call.fixtures.value(u"userInfo/getUserList.do"_s, u"body.list"_s).toArray();
    if (!wanted.isEmpty() && indexOf(identities, u"employeeId"_s, wanted) >= 0)
        m_employeeId = wanted.toLongLong();
    call.envelope = call.fixtures.read(u"user/signin.do"_s, {{u"employeeId"_s, double(m_employeeId)}});
    showUser(call, call.envelope);
}

void QpSandboxProfile::userInfo(QpSandboxCall& call) {
    // A guest gets no employee. The employee key is also removed whenever the fixture's value is
    // not an object.
    const QJsonValue employee =
        guest(call) ? QJsonValue()
                    : call.fixtures.value(u"user/signin.do"_s, u"body.employee"_s, {{u"employeeId"_s, double(m_employeeId)}});
    QJsonObject body = call.envelope.value(u"body"_s).toObject();
    if (guest(call))
        body.insert(u"user"_s, call.fixtures.value(u"user/guestSignin.do"_s, u"body.user"_s));
    if (employee.isObject())
        body.insert(u"employee"_s, employee);
    else
        body.remove(u"employee"_s);
    call.envelope.insert(u"body"_s, body);
    showUser(call, call.envelope);
}

// Changes build up across calls, and keys absent from a request keep their earlier values. The
// text fields are stored even when empty. The photo fields are stored only when non-empty, so an
// empty photo never clears an earlier one.
void QpSandboxProfile::userUpdate(QpSandboxCall& call) {
    for (const char* key : {"fullName", "email", "nickName", "birthday", "idNum"})
        if (call.body.contains(QLatin1String(key)))
            m_changes.insert(QLatin1String(key), text(call.body.value(QLatin1String(key))));
    for (const char* key : {"gender", "idType"})
        if (call.body.contains(QLatin1String(key)))
            m_changes.insert(QLatin1String(key), number(call.body.value(QLatin1String(key))));
    for (const char* key : {"headPhotoId", "headPhotoUrl"})
        if (!text(call.body.value(QLatin1String(key))).isEmpty())
            m_changes.insert(QLatin1String(key), text(call.body.value(QLatin1String(key))));
}

void QpSandboxProfile::storeCards(QpSandboxCall& call) {
    // The `_sandbox` owner marker is taken out so it never reaches the answer. Without a marker,
    // or when it names the current employee, the lists stay as they are.
    const QJsonObject owner = call.envelope.take(u"_sandbox"_s).toObject();
    if (owner.isEmpty() || valueAt(owner, u"employeeId"_s).toInteger() == m_employeeId)
        return;
    // Drops from the named list every item whose id the owner claims in `ownedKey`.
    const auto without = [&](const QString& listKey, const QString& idKey, const QString& ownedKey) {
        const QStringList owned = ids(owner.value(ownedKey));
        QJsonArray kept;
        for (const QJsonValue& item : valueAt(call.envelope, u"body."_s + listKey).toArray())
            if (!owned.contains(text(item.toObject().value(idKey))))
                kept.append(item);
        call.answer(u"body."_s + listKey, kept);
    };
    without(u"cards"_s, u"memberCardId"_s, u"memberCardIds"_s);
    without(u"agreements"_s, u"agreementId"_s, u"agreementIds"_s);
}

// Built from the sign-in fixture rather than the call's answer, so it works for any path.
QJsonObject QpSandboxProfile::user(const QpSandboxCall& call) const {
    QJsonObject envelope = call.fixtures.read(u"user/signin.do"_s);
    showUser(call, envelope);
    return valueAt(envelope, u"body.user"_s).toObject();
}

bool QpSandboxProfile::guest(const QpSandboxCall& call) { return call.data.accountId < 0; }

// The user of a sign-in or user-information answer with the profile's changes and the account's
// current phone number; a guest's keeps the guest's empty picture.
void QpSandboxProfile::showUser(const QpSandboxCall& call, QJsonObject& envelope) const {
    QJsonObject user = valueAt(envelope, u"body.user"_s).toObject();
    if (user.isEmpty())
        return;
    for (auto it = m_changes.begin(); it != m_changes.end(); ++it)
        if (!guest(call) || !it.key().startsWith(u"headPhoto"_s))
            user.insert(it.key(), it.value());
    // Both the user name and the phone number show the account's user name. When no account
    // matches, the fixture's values stay.
    if (const std::optional<QpSandboxAccounts::Account> account = call.accounts.byId(call.data.accountId)) {
        user.insert(u"userName"_s, account->userName);
        user.insert(u"phoneNo"_s, account->userName);
    }
    QpSandboxAnswers::setValueAt(envelope, u"body.user"_s, user);
}
