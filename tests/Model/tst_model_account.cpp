/*
 * Maps account answers with QpModelMapper: sign-in with and without an employee, sign-up, identity
 * lists, activation and user info. It checks that a null fails only the nested model holding it,
 * that absent nested models read as empty, that user-info archives match once answer times are
 * zeroed, and each class's key-path table and registry entry. The gender and identity-document
 * texts of QpModelUser are looked up through the session provider held by QpUtility, which
 * EnglishSession replaces.
 */
#include "QpModelActivateUser.h"
#include "QpModelGetUserInfo.h"
#include "QpModelIdentityList.h"
#include "QpModelMapper.h"
#include "QpModelRegistry.h"
#include "QpModelSignin.h"
#include "QpModelSignup.h"
#include "QpSessionProvider.h"
#include "QpUtility.h"

#include <QJsonDocument>
#include <QtTest>

#include "tst_models_fixture.h"

using namespace Qt::StringLiterals;

namespace {

using QpModelsTest::object;

// One full user object, spliced into several answers by byte concatenation; its gender 3 and
// idType 1 are the values signinWithEmployee reads back.
const QByteArray kUser =
    R"({"userId":7,"userName":"zhang","phoneNo":"13800000000","nickName":"小张","email":"z@example.com",)"
    R"("fullName":"张三","gender":3,"birthday":"1990-01-02","idType":1,"idNum":"X1","headPhotoUrl":"http://h/p.png",)"
    R"("headPhotoId":"p1","activeFlag":true})";

const QByteArray kEmployee =
    R"({"employeeId":55,"email":"e@example.com","fullName":"张三","positionName":"工程师","companyName":"甲",)"
    R"("companyFullName":"甲公司","orgName":"研发","orgFullName":"甲公司研发部"})";

// English texts for the display operations, chosen through the session's language setting.
class EnglishSession : public QpSessionProvider {
public:
    // With language type 0 and only the English table filled, the display getters must return the
    // English texts, as displayTextsFollowTheLanguage expects.
    qint64 languageType() const override { return 0; }
    // The Chinese table is an empty optional; the English table holds the five texts the gender
    // and document getters produce, keyed by their Chinese forms.
    const std::optional<QpStringTable>& chineselanguage() const override { return m_none; }
    const std::optional<QpStringTable>& englishlanguage() const override { return m_english; }
    QString deviceToken() const override { return QString(); }

private:
    std::optional<QpStringTable> m_none;
    std::optional<QpStringTable> m_english = QpStringTable{
        {u"女"_s, u"Female"_s}, {u"男"_s, u"Male"_s}, {u"未知"_s, u"Unknown"_s},
        {u"身份证"_s, u"ID card"_s}, {u"护照"_s, u"Passport"_s}};
};

}  // namespace

class TestModelAccount : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signinEndToEnd();
    void signinWithEmployee();
    void signinUserWithNullFlagIsLostAlone();
    void identityListWithNullCountFails();
    void identityListAndSignup();
    void activationAndUserInfo();
    void userInfoArchiveIgnoresAnswerTimes();
    void keyPathTables();
    void gender_data();
    void gender();
    void identityDocument_data();
    void identityDocument();
    void displayTextsFollowTheLanguage();
};

// The class is picked by its registered name, and as<QpModelSignin>() turns the general reference
// into the concrete one, which would be null for another class.
void TestModelAccount::signinEndToEnd() {
    const QpModelRef<QpModelObject> answer = QpModelMapper::fromJson(
        u"QpModelSignin",
        object(R"({"head":{"status":200,"exception":"","version":"1","id":"signin","beginTime":1,"endTime":2},)"
               R"("body":{"token":"tok-1","user":{"userId":7,"activeFlag":true}}})"));
    const QpModelRef<QpModelSignin> signin = answer.as<QpModelSignin>();
    QVERIFY(signin.has());
    QCOMPARE(signin->head->status.toInt(), 200);
    // commonErrorHasHandled starts false after mapping; it is a head property with no key-path
    // entry.
    QVERIFY(!signin->head->commonErrorHasHandled);
    QCOMPARE(signin->token.toString(), u"tok-1");
    QVERIFY(signin->user.has());
    QCOMPARE(signin->user->userId.toLongLong(), 7);
    QVERIFY(signin->user->activeFlag);
    // Keys missing from the user object leave its texts absent, and the nested user has no head of
    // its own.
    QVERIFY(signin->user->nickName.isAbsent());
    QVERIFY(signin->user->head.isNull());
    // No employee key gives a null reference, yet reading through it is allowed: its fields are
    // absent and read as an empty text.
    QVERIFY(signin->employee.isNull());
    QVERIFY(signin->employee->companyFullName.isAbsent());
    QCOMPARE(signin->employee->companyFullName.toString(), QString());
}

void TestModelAccount::signinWithEmployee() {
    const QpModelRef<QpModelSignin> signin = QpModelMapper::fromJson<QpModelSignin>(
        object("{\"head\":{\"status\":200},\"body\":{\"token\":\"t\",\"user\":" + kUser + ",\"employee\":" + kEmployee +
               "}}"));
    QVERIFY(signin.has());
    const QpModelUser& user = *signin->user;
    QCOMPARE(user.userName.toString(), u"zhang");
    QCOMPARE(user.phoneNo.toString(), u"13800000000");
    QCOMPARE(user.nickName.toString(), u"小张");
    QCOMPARE(user.email.toString(), u"z@example.com");
    QCOMPARE(user.fullName.toString(), u"张三");
    QCOMPARE(user.gender, 3);
    QCOMPARE(user.birthday.toString(), u"1990-01-02");
    QCOMPARE(user.idType, 1);
    QCOMPARE(user.idNum.toString(), u"X1");
    QCOMPARE(user.headPhotoUrl.toString(), u"http://h/p.png");
    QCOMPARE(user.headPhotoId.toString(), u"p1");
    const QpModelEmployee& employee = *signin->employee;
    QCOMPARE(employee.employeeId.toLongLong(), 55);
    QCOMPARE(employee.email.toString(), u"e@example.com");
    QCOMPARE(employee.positionName.toString(), u"工程师");
    QCOMPARE(employee.companyName.toString(), u"甲");
    QCOMPARE(employee.companyFullName.toString(), u"甲公司");
    QCOMPARE(employee.orgName.toString(), u"研发");
    QCOMPARE(employee.orgFullName.toString(), u"甲公司研发部");
}

void TestModelAccount::signinUserWithNullFlagIsLostAlone() {
    // activeFlag is a plain bool and cannot hold null: the nested user fails and is left null,
    // while the sign-in and its token still map.
    const QpModelRef<QpModelSignin> signin = QpModelMapper::fromJson<QpModelSignin>(
        object(R"({"head":{"status":200},"body":{"token":"tok-1","user":{"userId":7,"activeFlag":null}}})"));
    QVERIFY(signin.has());
    QCOMPARE(signin->token.toString(), u"tok-1");
    QVERIFY(signin->user.isNull());
    QVERIFY(!signin->user->activeFlag);
}

void TestModelAccount::identityListWithNullCountFails() {
    // count sits on the top-level model itself, so the null that only drops a nested model
    // elsewhere fails the whole mapping here.
    QVERIFY(QpModelMapper::fromJson<QpModelIdentityList>(object(R"({"head":{"status":200},"body":{"count":null,"list":[]}})"))
                .isNull());
}

void TestModelAccount::identityListAndSignup() {
    const QpModelRef<QpModelIdentityList> identities = QpModelMapper::fromJson<QpModelIdentityList>(object(
        R"({"head":{"status":200},"body":{"count":2,"list":[{"employeeId":1,"companyFullName":"甲公司","email":"x"},)"
        R"({"employeeId":2,"fullName":"李四","positionName":"p","orgName":"o","orgFullName":"of","companyName":"c"}]}})"));
    QVERIFY(identities.has());
    QCOMPARE(identities->count, 2);
    QCOMPARE(identities->list.size(), 2);
    QCOMPARE(identities->list.at(0).companyFullName.toString(), u"甲公司");
    // The identity class has no email property, so the email key of the first entry is ignored
    // rather than failing it.
    QVERIFY(!QpmodelIdentity::staticModelClass().property(u"email"));
    QCOMPARE(identities->list.at(1).employeeId.toLongLong(), 2);
    QCOMPARE(identities->list.at(1).fullName.toString(), u"李四");
    QCOMPARE(identities->list.at(1).orgFullName.toString(), u"of");

    const QpModelRef<QpModelSignup> signup = QpModelMapper::fromJson<QpModelSignup>(
        object(R"({"head":{"status":200},"body":{"token":"n","similarEmployees":[{"employeeId":9},null]}})"));
    QVERIFY(signup.has());
    QCOMPARE(signup->token.toString(), u"n");
    QCOMPARE(signup->similarEmployees.size(), 2);
    QCOMPARE(signup->similarEmployees.at(0).employeeId.toLongLong(), 9);
    QVERIFY(signup->similarEmployees.isNull(1));
}

void TestModelAccount::activationAndUserInfo() {
    const QByteArray answer = "{\"head\":{\"status\":200},\"body\":{\"user\":" + kUser + ",\"employee\":" + kEmployee + "}}";
    const QpModelRef<QpModelActivateUser> activated = QpModelMapper::fromJson<QpModelActivateUser>(object(answer));
    const QpModelRef<QpModelGetUserInfo> info = QpModelMapper::fromJson<QpModelGetUserInfo>(object(answer));
    QVERIFY(activated.has() && info.has());
    QCOMPARE(activated->user->userId.toLongLong(), 7);
    QCOMPARE(info->employee->employeeId.toLongLong(), 55);
    // The users compare equal by value, but the two answers, though mapped from the same JSON, do
    // not compare equal even when both are viewed as QpModelPkgBase.
    QVERIFY(*activated->user == *info->user);
    QVERIFY(!(*QpModelRef<QpModelPkgBase>(activated) == *QpModelRef<QpModelPkgBase>(info)));
}

void TestModelAccount::userInfoArchiveIgnoresAnswerTimes() {
    const QByteArray body = ",\"body\":{\"user\":" + kUser + ",\"employee\":" + kEmployee + "}}";
    QpModelRef<QpModelGetUserInfo> first = QpModelMapper::fromJson<QpModelGetUserInfo>(
        object(R"({"head":{"status":200,"beginTime":1000,"endTime":1010})" + body));
    QpModelRef<QpModelGetUserInfo> second = QpModelMapper::fromJson<QpModelGetUserInfo>(
        object(R"({"head":{"endTime":2010,"status":200,"beginTime":2000})" + body));
    for (QpModelRef<QpModelGetUserInfo>* answer : {&first, &second}) {
        // edit() gives writable access to the answer and then to its head; the times are zeroed so
        // that only the content is left to archive.
        QpModelBaseHead& head = answer->edit().head.edit();
        head.beginTime = 0;
        head.endTime = 0;
    }
    const QByteArray bytes = QpModelMapper::archive(*first);
    // The two heads list their keys in different orders, yet once the times are zeroed the
    // archives are byte for byte the same.
    QCOMPARE(QpModelMapper::archive(*second), bytes);
    const QpModelRef<QpModelGetUserInfo> back = QpModelMapper::unarchive<QpModelGetUserInfo>(bytes);
    QVERIFY(back.has());
    QVERIFY(*back == *first);
    QCOMPARE(back->user->nickName.toString(), u"小张");

    // changed starts as the same answer as second; editing its user must leave second and its
    // archive untouched.
    QpModelRef<QpModelGetUserInfo> changed = second;
    changed.edit().user.edit().nickName = u"小李"_s;
    QVERIFY(QpModelMapper::archive(*changed) != bytes);
    QCOMPARE(QpModelMapper::archive(*second), bytes);
}

void TestModelAccount::keyPathTables() {
    QCOMPARE(QpModelSignin::staticModelClass().keyPathTable(),
             (QHash<QString, QString>{{u"head"_s, u"head"_s},
                                      {u"token"_s, u"body.token"_s},
                                      {u"employee"_s, u"body.employee"_s},
                                      {u"user"_s, u"body.user"_s}}));
    const QHash<QString, QString> user = QpModelUser::staticModelClass().keyPathTable();
    QCOMPARE(user.size(), 14);
    QCOMPARE(user.value(u"head"_s), u"head");
    QCOMPARE(user.value(u"activeFlag"_s), u"activeFlag");
    QCOMPARE(QpModelEmployee::staticModelClass().keyPathTable().size(), 8);
    QCOMPARE(QpmodelIdentity::staticModelClass().keyPathTable().size(), 7);
    QCOMPARE(QpModelIdentityList::staticModelClass().keyPathTable().value(u"count"_s), u"body.count");
    // Every account class, the nested ones included, must be found by its exact name in the
    // registry; the name doubles as the failure message.
    for (const char* name : {"QpModelSignin", "QpModelSignup", "QpModelActivateUser", "QpModelGetUserInfo",
                             "QpModelIdentityList", "QpModelUser", "QpModelEmployee", "QpmodelIdentity"})
        QVERIFY2(QpModelRegistry::classNamed(QString::fromLatin1(name)), name);
}

void TestModelAccount::gender_data() {
    // Only 2 and 3 have texts of their own; 1 and 0 both give the fallback text, the same one the
    // identity-document text uses for kinds it has no text for.
    QTest::addColumn<qint64>("gender");
    QTest::addColumn<QString>("text");
    QTest::newRow("female") << qint64(3) << u"女"_s;
    QTest::newRow("male") << qint64(2) << u"男"_s;
    QTest::newRow("one") << qint64(1) << u"未知"_s;
    QTest::newRow("zero") << qint64(0) << u"未知"_s;
}

void TestModelAccount::gender() {
    QFETCH(qint64, gender);
    QFETCH(QString, text);
    QpModelUser user;
    user.gender = gender;
    QCOMPARE(user.getStringGendar(), text);
}

// The text is the document kind and the number joined by one space. Kind 0 takes the fallback kind
// text but keeps the number; kind 5 gives the fallback alone and drops the number; a number sent
// as JSON 42 prints as 42; with no number the kind text stands alone, with no trailing space.
void TestModelAccount::identityDocument_data() {
    QTest::addColumn<qint64>("idType");
    QTest::addColumn<QJsonValue>("idNum");
    QTest::addColumn<QString>("text");
    QTest::newRow("not given") << qint64(0) << QJsonValue(u"X1"_s) << u"未知 X1"_s;
    QTest::newRow("identity card") << qint64(1) << QJsonValue(u"X1"_s) << u"身份证 X1"_s;
    QTest::newRow("passport") << qint64(2) << QJsonValue(u"E123"_s) << u"护照 E123"_s;
    QTest::newRow("other kind without number") << qint64(5) << QJsonValue(u"X1"_s) << u"未知"_s;
    QTest::newRow("number sent as a number") << qint64(1) << QJsonValue(42) << u"身份证 42"_s;
    QTest::newRow("no number") << qint64(1) << QJsonValue(QJsonValue::Undefined) << u"身份证"_s;
}

void TestModelAccount::identityDocument() {
    QFETCH(qint64, idType);
    QFETCH(QJsonValue, idNum);
    QFETCH(QString, text);
    QpModelUser user;
    user.idType = idType;
    // idNum is built from the raw JSON value, so the number and undefined rows reach the getter as
    // they would come from an answer.
    user.idNum = QpText(idNum);
    QCOMPARE(user.getStringId(), text);
}

void TestModelAccount::displayTextsFollowTheLanguage() {
    // The session provider is global state in QpUtility; the previous one is put back before any
    // comparison, because a failing QCOMPARE returns at once and would leave the destroyed local
    // session installed.
    EnglishSession english;
    QpSessionProvider* previous = QpUtility::sessionProvider();
    QpUtility::setSessionProvider(&english);
    QpModelUser user;
    user.gender = 2;
    user.idType = 2;
    user.idNum = u"E1"_s;
    const QString gender = user.getStringGendar();
    const QString document = user.getStringId();
    QpUtility::setSessionProvider(previous);
    QCOMPARE(gender, u"Male");
    QCOMPARE(document, u"Passport E1");
}

QTEST_GUILESS_MAIN(TestModelAccount)
#include "tst_model_account.moc"
