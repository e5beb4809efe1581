// A start with a damaged settings file or gesture item: the stored session is settled before it is
// used, and the gesture lock fails closed. Scenario tests against the fake server with the manual clock.
#include "FrameWorkViewController.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpFileDamage.h"
#include "QpFrameWorkTestKit.h"
#include "QpGesturePatternStore.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpSession.h"
#include "QpSessionToken.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpUserDefaults.h"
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

class TestDamagedSessionStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void damagedStoreNeverLetsIn_data();
    void damagedStoreNeverLetsIn();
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

QTEST_MAIN(TestDamagedSessionStore)
#include "tst_damaged_session_store.moc"
