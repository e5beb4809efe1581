// The profile of one account: the signed-in identity (the employee record the identity switch
// chose) and the personal fields the profile update changed, over the account's fixtures. Its phone
// number and user name are the account table's.
#pragma once

#include <QJsonObject>

class QpSandboxCall;
class QpSandboxFixtures;
class QpSandboxPaths;

class QpSandboxProfile {
public:
    static void addPaths(QpSandboxPaths& paths);
    void seed(const QpSandboxFixtures& fixtures);

    qint64 userId() const { return m_userId; }
    // The user as the sign-in shows it: the fixture's user with the profile's changes.
    QJsonObject user(const QpSandboxCall& call) const;

    // The sign-in: an `employeeId` of one of the account's identities switches to it (the identity
    // switch), any other leaves the identity as it was; the answer shows the account and its identity.
    void signin(QpSandboxCall& call);
    // The user information carries the employee record of the current identity; a guest session's is
    // the guest sign-in's user, without an employee record or a picture.
    void userInfo(QpSandboxCall& call);
    // The profile update keeps the personal fields it sends; the phone number changes only through
    // its own verified path, and an empty picture leaves the picture as it was.
    void userUpdate(QpSandboxCall& call);
    // The cards and agreements at a store: those the fixture's "_sandbox" gives to one employee record
    // ("employeeId", "memberCardIds", "agreementIds") are answered only while that identity is signed in.
    void storeCards(QpSandboxCall& call);

private:
    // A session of no account: a guest's (or a sign-up not yet activated).
    static bool guest(const QpSandboxCall& call);
    void showUser(const QpSandboxCall& call, QJsonObject& envelope) const;

    qint64 m_userId = 0;
    qint64 m_employeeId = 0;   // the signed-in identity, 0 without an employee record
    QJsonObject m_changes;     // the profile fields changed by the profile update
};
