// A start with a damaged settings file or gesture item: the stored session is settled before it is
// used, and the gesture lock fails closed. Scenario tests against the fake server with the manual clock.
#include "FrameWorkViewController.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpBundle.h"
#include "QpDataFile.h"
#include "QpFileDamage.h"
#include "QpFrameWorkTestKit.h"
#include "QpGesturePatternStore.h"
#include "QpKeychainItem.h"
#include "QpModelMapper.h"
#include "QpModelSignin.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPaths.h"
#include "QpSession.h"
#include "QpSessionToken.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpUserDefaults.h"
#include "QpUserSignin.h"
#include "QpUtility.h"
#include "QpWindow.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
using namespace QpFrameWorkTestKit;

const QString kUserToken = u"user-token"_s;
const QString kOldGuestToken = u"guest-old"_s;
const QString kNewGuestToken = u"guest-new"_s;
const QString kPattern = u"1235"_s;

// Damage inside a gesture item that still reads: its pattern's stored form cut short, or its
// attribute renamed.
enum class PatternDamage { None, Cut, Renamed };

bool damagePattern(const QString& path, PatternDamage how) {
    if (how == PatternDamage::None) return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QJsonObject item = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    const QString key = QpGesturePatternStore::kGestureFinalSaveKey;
    const QString stored = item.take(key).toString();
    if (stored.isEmpty()) return false;
    if (how == PatternDamage::Cut) item.insert(key, stored.left(stored.size() / 2));
    else item.insert(u"gestureFinalSaveKfy"_s, stored);
    const QByteArray data = QJsonDocument(item).toJson(QJsonDocument::Compact);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

QString topScreenName(FrameWorkViewController* frame) {
    QpNavigationController* nav = frame ? frame->getNavigationController() : nullptr;
    QpViewController* top = nav ? nav->topViewController() : nullptr;
    return top ? top->objectName() : QString();
}

QList<QpRecordedRequest> carryingToken(const QList<QpRecordedRequest>& requests, const QString& token) {
    QList<QpRecordedRequest> out;
    for (const QpRecordedRequest& request : requests)
        if (request.head().value(u"token"_s).toString() == token) out << request;
    return out;
}
}  // namespace

namespace {
// A copy of `from` and everything below it in `to`: the disk as a process ended now would leave it.
void copyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QDir().mkpath(to);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString copy = to + u'/' + QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir()) QDir().mkpath(copy);
        else QFile::copy(path, copy);
    }
}

// The stored session a start on `root` finds: token, user name, password, user id.
QStringList storedSession(const QString& root) {
    QpPaths::setRoot(root);
    QpUserDefaults::standard().reload();
    return {QpUtility::getLoginToken(), QpUtility::getUserName(), QpUtility::getPassword(), QpUtility::getUserId()};
}
}  // namespace

class TestDamagedSessionStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void damagedStoreNeverLetsIn_data();
    void damagedStoreNeverLetsIn();
    void signInEndedAtEachWrite();
    void storedIdFollowsTheUserRecord();
    void launchRemovesCutWrites();
};

void TestDamagedSessionStore::damagedStoreNeverLetsIn_data() {
    using D = QpFileDamage;
    using P = PatternDamage;
    QTest::addColumn<QpFileDamage>("settings");
    QTest::addColumn<QpFileDamage>("gesture");
    QTest::addColumn<PatternDamage>("pattern");
    QTest::addColumn<bool>("user");        // a user was signed in, else a guest
    QTest::addColumn<bool>("launch");      // the delegate's launch runs before the home page
    QTest::addColumn<bool>("signedOut");   // else: asked to sign in again by password
    QTest::newRow("settings cut in half") << D::CutInHalf << D::None << P::None << true << true << true;
    QTest::newRow("settings cut in half, first login only") << D::CutInHalf << D::None << P::None << true << false << true;
    QTest::newRow("settings emptied") << D::Emptied << D::None << P::None << true << true << true;
    QTest::newRow("settings garbled") << D::Garbled << D::None << P::None << true << true << true;
    QTest::newRow("settings removed: a token without its user") << D::Removed << D::None << P::None << true << true << true;
    QTest::newRow("settings of a guest cut in half") << D::CutInHalf << D::None << P::None << false << true << true;
    QTest::newRow("settings and gesture item damaged") << D::CutInHalf << D::Garbled << P::None << true << true << true;
    QTest::newRow("gesture item garbled") << D::None << D::Garbled << P::None << true << true << false;
    QTest::newRow("gesture item cut in half") << D::None << D::CutInHalf << P::None << true << true << false;
    QTest::newRow("gesture item emptied") << D::None << D::Emptied << P::None << true << true << false;
    QTest::newRow("gesture pattern cut short") << D::None << D::None << P::Cut << true << true << false;
    QTest::newRow("gesture pattern renamed") << D::None << D::None << P::Renamed << true << false << false;
}

void TestDamagedSessionStore::damagedStoreNeverLetsIn() {
    QFETCH(QpFileDamage, settings);
    QFETCH(QpFileDamage, gesture);
    QFETCH(PatternDamage, pattern);
    QFETCH(bool, user);
    QFETCH(bool, launch);
    QFETCH(bool, signedOut);
    QpTestApp app;
    // A signed-in user with a gesture pattern and the guest token of before the sign-in, or that guest.
    if (user) {
        QpUtility::setUserName(u"13800000000"_s);
        QpUtility::setPassword(u"demo1234"_s);
        QpSessionToken::setLoginToken(kUserToken);
    }
    QpSessionToken::setLoginTokenGuest(kOldGuestToken);
    QpGesturePatternStore::instance().set(kPattern);
    QVERIFY(QpDamageFile(QpUserDefaults::standard().filePath(), settings));
    QVERIFY(QpDamageFile(QpGesturePatternStore::instance().filePath(), gesture));
    QVERIFY(damagePattern(QpGesturePatternStore::instance().filePath(), pattern));

    // The next process: it reads the settings afresh, and its launch writes its own values.
    QpUserDefaults::standard().reload();
    QpTestApp::pointServersAt(app.server().port());
    QpUserDefaults::standard().setObject(true, u"isShowIntroduce"_s);
    app.server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{"updateFlag", false}});
    app.server().answerStatus(QpApiUser::kGuestSignin.path(), 200,
                              {{"token", kNewGuestToken}, {"user", QJsonObject{{"userId", 5}, {"nickName", "游客"}}}});
    app.server().answerStatus(QpApiUser::kGetUserInfo.path(), 200, {{"user", QJsonObject{{"userId", 77}, {"nickName", "李雷"}}}});

    if (launch) QVERIFY(app.delegate().didFinishLaunching({}));
    FrameWorkViewController* frame = app.showFrame();
    QVERIFY(app.waitForIdle());
    const int beforeLogin = int(app.server().requests().size());
    app.advance(100);   // the home page's first login
    QVERIFY(app.waitForIdle());
    app.advance(100);   // a login step it asked for
    QVERIFY(app.waitForIdle());

    // The lock was not passed: nobody is signed in and the user's records were not fetched.
    QCOMPARE(QpUtility::getLoginToken(), QString());
    QCOMPARE(QpUtility::getPassword(), QString());
    QVERIFY(!app.session().checkLogined(false));
    QVERIFY(!frame->presentedViewController());
    QVERIFY(carryingToken(app.server().requests(QpApiUser::kGetUserInfo.path()), kUserToken).isEmpty());
    const QList<QpRecordedRequest> all = app.server().requests();
    if (signedOut) {
        // Signed out completely: no request carries the user's token or the old guest token from the
        // launch on (from the login step on where no launch ran); a new guest signs in.
        const QList<QpRecordedRequest> settled = launch ? all : all.mid(beforeLogin);
        QVERIFY(carryingToken(settled, kUserToken).isEmpty());
        QVERIFY(carryingToken(settled, kOldGuestToken).isEmpty());
        QCOMPARE(flowPaths(app.server().requestedPaths().mid(beforeLogin)),
                 (QStringList{QpApiSystem::kCheckCdn.path(), QpApiUser::kGuestSignin.path()}));
        QCOMPARE(app.server().lastRequest(QpApiUser::kGuestSignin.path()).head()["token"].toString(), u""_s);
        QCOMPARE(QpUtility::getLoginTokenGuest(), kNewGuestToken);
        QCOMPARE(QpNetworking::instance()->header()["token"].toString(), kNewGuestToken);
        QCOMPARE(app.session().mineUser()->nickName.toString(), u"游客"_s);
        QCOMPARE(topScreenName(frame), u"MainPageViewController"_s);
        return;
    }
    // Asked to sign in again by password, with a new pattern to follow; the unreadable item is gone.
    QVERIFY(carryingToken(all.mid(beforeLogin), kUserToken).isEmpty());
    QCOMPARE(topScreenName(frame), u"QpLoginSiginViewController"_s);
    QpViewController* signIn = frame->getNavigationController()->topViewController();
    QCOMPARE(signIn->property("needSetGestrue").toBool(), true);
    QVERIFY(app.session().mineIsLoginingUser());
    const QList<QLineEdit*> fields = signIn->findChildren<QLineEdit*>();
    const auto password = std::find_if(fields.begin(), fields.end(),
                                       [](QLineEdit* field) { return field->placeholderText() == u"请输入密码"_s; });
    QVERIFY(password != fields.end());
    QCOMPARE((*password)->text(), QString());
    QCOMPARE(QpNetworking::instance()->header()["token"].toString(), kOldGuestToken);
    QVERIFY(!QFile::exists(QpGesturePatternStore::instance().filePath()));
    QpTestUi::screenshot(app.env().window(), u"damaged_gesture_sign_in"_s);
}

// The process ended after any one write of a sign-in over a guest's session: a user token on disk always
// comes with its user (name, password and the user's own id), never under the guest's id.
void TestDamagedSessionStore::signInEndedAtEachWrite() {
    QpTestApp app;
    QpSessionToken::setLoginTokenGuest(kOldGuestToken);
    QpUtility::setUserId(u"5"_s);   // the guest's
    const QString home = QpPaths::root();
    QTemporaryDir snapshots;
    QStringList copies;
    QpDataFile::setWriteObserver([&](const QString&) {
        copies << snapshots.filePath(QString::number(copies.size()));
        copyFolder(home, copies.last());
    });
    const auto signin = QpModelMapper::fromJson<QpModelSignin>(
        QJsonObject{{"head", QJsonObject{{"status", 200}}},
                    {"body", QJsonObject{{"token", kUserToken}, {"user", QJsonObject{{"userId", 77}}}}}});
    const bool stored = QpUserSignin::store(signin, u"13800000000"_s, u"demo1234"_s);
    QpDataFile::setWriteObserver({});
    QVERIFY(stored);
    QVERIFY(copies.size() >= 4);
    const QStringList whole{kUserToken, u"13800000000"_s, u"demo1234"_s, u"77"_s};
    for (const QString& copy : copies) {
        const QStringList found = storedSession(copy);
        if (!found.first().isEmpty()) QCOMPARE(found, whole);
    }
    QCOMPARE(storedSession(copies.last()), whole);
    QpPaths::setRoot(home);
    QpUserDefaults::standard().reload();
}

// A start that finds a user's token beside another account's id (as an older sign-in cut short left
// it): the user-information answer names the account, and the stored id follows it.
void TestDamagedSessionStore::storedIdFollowsTheUserRecord() {
    QpTestApp app;
    QpUtility::setUserName(u"13800000000"_s);
    QpUtility::setPassword(u"demo1234"_s);
    QpUtility::setUserId(u"5"_s);
    QpSessionToken::setLoginToken(kUserToken);
    QpGesturePatternStore::instance().remove();
    QpTestApp::pointServersAt(app.server().port());
    app.server().answerStatus(QpApiUser::kGetUserInfo.path(), 200, {{"user", QJsonObject{{"userId", 77}, {"nickName", "李雷"}}}});
    QVERIFY(app.delegate().didFinishLaunching({}));
    app.showFrame();
    app.advance(100);
    QVERIFY(app.waitForRequests(1, QpApiUser::kGetUserInfo.path()));
    QVERIFY(app.waitForIdle());
    QCOMPARE(app.session().mineUser()->nickName.toString(), u"李雷"_s);
    QCOMPARE(QpUtility::getUserId(), u"77"_s);
    QpUserDefaults::standard().reload();   // and on disk
    QCOMPARE(QpUtility::getUserId(), u"77"_s);
}

// A write the end of a process cut short leaves its new file beside the old one; the session item's
// holds the token and the password. The next launch removes it before anything else.
void TestDamagedSessionStore::launchRemovesCutWrites() {
    QpTestApp app;
    QpSessionToken::setLoginToken(kUserToken);
    QpUtility::setPassword(u"demo1234"_s);
    const QString item = QpKeychainItem(QpBundle::identifier() + u".session"_s).filePath();
    QVERIFY(QFile::exists(item));
    QVERIFY(QFile::copy(item, item + u".part-Xy12Zq"_s));
    QVERIFY(QFile::copy(item, item + u".aB34cD"_s));   // the earlier writer's name for it
    QpSessionToken::clear();
    QpUtility::setPassword(QString());
    QVERIFY(QpFolderHolds(QpPaths::root(), kUserToken.toUtf8()));
    QVERIFY(app.delegate().didFinishLaunching({}));
    QVERIFY(!QpFolderHolds(QpPaths::root(), kUserToken.toUtf8()));
    QVERIFY(!QpFolderHolds(QpPaths::root(), "demo1234"));
}

QTEST_MAIN(TestDamagedSessionStore)
#include "tst_damaged_session_store.moc"
