// The sandbox's account table and the sign-in that reads it, in process: a new password, a new
// account and a new phone number change what the next sign-in accepts, and an account keeps its
// remembered data through a change of its phone number.
#include "QpSandboxAccounts.h"
#include "QpSandboxAnswers.h"
#include "QpSandboxStore.h"

#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString kFixtures = QStringLiteral(QP_SOURCE_DIR "/tools/sandbox/fixtures");
const QString kBase = u"http://127.0.0.1:18080/"_s;
const QString kDemoUser = u"13800000000"_s;
const QString kMemberUser = u"13800000001"_s;
const QString kPassword = u"6ECF5429F7EC842280FDD06502DB65B4"_s;      // MD5 of demo1234
const QString kNewPassword = u"E1DB6F0379E148A24BE84916D1457BD0"_s;   // MD5 of 123456

// Builds the endpoint path from a short name; for example, "user/signin" becomes
// "app/interface/user/signin.do", the form that QpSandboxStore::answer receives.
QString path(const QString& name) { return u"app/interface/"_s + name + u".do"_s; }

}  // namespace

// The answers are loaded once for all test functions, but init() reloads the account table before
// each one. So a password set, an account added or a number changed in one slot never reaches the
// next, and each slot starts from the fixture accounts.
class TstSandboxAccounts : public QObject {
    Q_OBJECT

private:
    QpSandboxAnswers m_answers{kFixtures};
    QpSandboxAccounts m_accounts;

    // Sends the token as the "token" entry of the second argument, which is empty for a sign-in,
    // and uses kBase as the base address. A reply body that does not parse to a JSON object gives
    // an empty object.
    QJsonObject post(QpSandboxStore& store, const QString& name, const QJsonObject& body, const QString& token = {}) {
        const QpSandboxReply reply = store.answer(path(name), {{u"token"_s, token}}, body, kBase);
        return QJsonDocument::fromJson(reply.body).object();
    }
    static QJsonObject signInBody(const QString& userName, const QString& password) {
        return {{u"userName"_s, userName}, {u"password"_s, password}};
    }
    // keyPath is dotted, as in "head.status". valueText turns the value into text, so a numeric
    // status compares equal to "200".
    static QString at(const QJsonObject& answer, const QString& keyPath) {
        return QpSandboxAnswers::valueText(QpSandboxAnswers::valueAt(answer, keyPath));
    }

private Q_SLOTS:
    void initTestCase() {
        QString error;
        // A failed load stops the whole run and prints the loader's error message.
        QVERIFY2(m_answers.load(&error), qPrintable(error));
    }

    void init() {
        QString error;
        // Runs before every test function, so each one sees the fixture table unchanged.
        QVERIFY2(m_accounts.load(kFixtures + u"/_sandbox/accounts.json"_s, &error), qPrintable(error));
    }

    void table() {
        QCOMPARE(m_accounts.first().userName, kDemoUser);
        // A lower-case copy of the password is accepted, so the password comparison ignores letter
        // case. The first fixture account has id 0.
        QCOMPARE(m_accounts.signIn(kDemoUser, kPassword.toLower())->id, 0);
        QCOMPARE(m_accounts.signIn(kMemberUser, kPassword)->variant, u"member"_s);
        // The second password is refused until setPassword stores it, which gives setPassword()
        // its starting point.
        QVERIFY(!m_accounts.signIn(kDemoUser, kNewPassword));
        QVERIFY(!m_accounts.signIn(u"13700000000"_s, kPassword));
        QVERIFY(!m_accounts.signIn(kDemoUser, QString()));
        // isCode accepts the code both as text and as a number.
        QVERIFY(m_accounts.isCode(u"1234"_s) && m_accounts.isCode(1234) && !m_accounts.isCode(u"0000"_s));
    }

    void setPassword() {
        QVERIFY(m_accounts.setPassword(kDemoUser, kNewPassword));
        QVERIFY(!m_accounts.signIn(kDemoUser, kPassword));
        QCOMPARE(m_accounts.signIn(kDemoUser, kNewPassword)->id, 0);
        QVERIFY(m_accounts.signIn(kMemberUser, kPassword));   // the other account keeps its password
        // A password change fails for a number with no account and for an empty password.
        QVERIFY(!m_accounts.setPassword(u"13700000000"_s, kNewPassword));
        QVERIFY(!m_accounts.setPassword(kDemoUser, QString()));
    }

    void addAccount() {
        // The fixture accounts hold ids 0 and 1, so the first added account gets 2 and the next
        // gets 3.
        const std::optional<QpSandboxAccounts::Account> added = m_accounts.add(u"13700000000"_s, kNewPassword);
        QVERIFY(added);
        QCOMPARE(added->id, 2);
        QCOMPARE(m_accounts.signIn(u"13700000000"_s, kNewPassword)->id, 2);
        QCOMPARE(m_accounts.byId(2)->userName, u"13700000000"_s);
        // A number that already has an account cannot be added again, and neither can an empty
        // number.
        QVERIFY(!m_accounts.add(kMemberUser, kNewPassword));   // taken
        QVERIFY(!m_accounts.add(QString(), kNewPassword));
        // The optional third argument sets the account's variant.
        QCOMPARE(m_accounts.add(u"13700000001"_s, kNewPassword, u"member"_s)->id, 3);
    }

    void changePhone() {
        // The account moves to the new number: the old number no longer finds or signs in
        // anything, while the id and variant stay the same.
        QVERIFY(m_accounts.changePhone(kMemberUser, u"13900000002"_s));
        QVERIFY(!m_accounts.find(kMemberUser));
        QVERIFY(!m_accounts.signIn(kMemberUser, kPassword));
        const std::optional<QpSandboxAccounts::Account> moved = m_accounts.signIn(u"13900000002"_s, kPassword);
        QVERIFY(moved);
        QCOMPARE(moved->id, 1);
        QCOMPARE(moved->variant, u"member"_s);
        // The change is refused when the target number belongs to another account, when the old
        // number has no account, or when the new number is empty.
        QVERIFY(!m_accounts.changePhone(u"13900000002"_s, kDemoUser));   // another account's number
        QVERIFY(!m_accounts.changePhone(kMemberUser, u"13900000003"_s));  // no longer an account
        QVERIFY(!m_accounts.changePhone(kDemoUser, QString()));
    }

    // The sign-in path reads the table as it now is.
    void signinReadsTheTable() {
        // The store works on m_answers and m_accounts, so a change made through store.accounts()
        // is seen by the very next post.
        QpSandboxStore store(m_answers, m_accounts);
        QCOMPARE(at(post(store, u"user/signin"_s, signInBody(kDemoUser, kPassword)), u"head.status"_s), u"200"_s);
        store.accounts().setPassword(kDemoUser, kNewPassword);
        const QJsonObject refused = post(store, u"user/signin"_s, signInBody(kDemoUser, kPassword));
        // A refused sign-in answers with status 301 and an exception text, not with an empty
        // reply.
        QCOMPARE(at(refused, u"head.status"_s), u"301"_s);
        QCOMPARE(at(refused, u"head.exception"_s), u"用户名或密码错误"_s);
        const QJsonObject signin = post(store, u"user/signin"_s, signInBody(kDemoUser, kNewPassword));
        QCOMPARE(at(signin, u"head.status"_s), u"200"_s);
        QCOMPARE(at(signin, u"body.user.fullName"_s), u"林晓雨"_s);
        QVERIFY(at(signin, u"body.token"_s).startsWith(u"user-"_s));

        // An account added through the store signs in at once with its password.
        store.accounts().add(u"13700000000"_s, kNewPassword, u"member"_s);
        QCOMPARE(at(post(store, u"user/signin"_s, signInBody(u"13700000000"_s, kNewPassword)), u"head.status"_s), u"200"_s);
    }

    // After a change of phone number the account signs in with the new number, shows it, and keeps
    // what it had changed.
    void phoneChangeKeepsTheAccountData() {
        QpSandboxStore store(m_answers, m_accounts);
        // This token is kept so the test can show below that the session from before the change
        // still resolves to the moved account.
        const QString before = at(post(store, u"user/signin"_s, signInBody(kMemberUser, kPassword)), u"body.token"_s);
        // The favourite is added under the old number, so a favourite count of 1 later shows that
        // the account's data followed it to the new number.
        post(store, u"favorite/addFavoriteMerchant"_s, {{u"merchantId"_s, 1005}}, before);
        QVERIFY(store.accounts().changePhone(kMemberUser, u"13900000002"_s));

        QCOMPARE(at(post(store, u"user/signin"_s, signInBody(kMemberUser, kPassword)), u"head.status"_s), u"301"_s);
        const QJsonObject signin = post(store, u"user/signin"_s, signInBody(u"13900000002"_s, kPassword));
        QCOMPARE(at(signin, u"body.user.phoneNo"_s), u"13900000002"_s);
        QCOMPARE(at(signin, u"body.user.userName"_s), u"13900000002"_s);
        QCOMPARE(at(signin, u"body.user.fullName"_s), u"周哲"_s);
        const QString after = at(signin, u"body.token"_s);
        QCOMPARE(at(post(store, u"userInfo/getUserInfo"_s, {}, after), u"body.user.phoneNo"_s), u"13900000002"_s);
        QCOMPARE(at(post(store, u"report/getSummaryReport"_s, {}, after), u"body.favoriteSummary.favoriteMerchantCount"_s),
                 u"1"_s);
        // The session of before the change is the same account's.
        QCOMPARE(at(post(store, u"userInfo/getUserInfo"_s, {}, before), u"body.user.phoneNo"_s), u"13900000002"_s);
    }
};

QTEST_GUILESS_MAIN(TstSandboxAccounts)
#include "tst_sandbox_accounts.moc"
