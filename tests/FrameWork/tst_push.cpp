// Pushes, in process with the manual clock and the fake server: the device token, payloads as
// models, what a push does in each application state and the status-bar banner's timing.
#include "FrameWorkViewController.h"
#include "QpApiMessage.h"
#include "QpApplication.h"
#include "QpMessageStore.h"
#include "QpModelPushNotification.h"
#include "QpNavigationController.h"
#include "QpNotificationCenter.h"
#include "QpPushService.h"
#include "QpStatusBanner.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpUtility.h"
#include "QpWindow.h"
#include <QRegularExpression>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Records the "message" and "order" notifications while it lives.
struct PushRecorder {
    // Every note received under either name, in arrival order.
    QList<QpNotification> posted;
    // One token per observed name, kept so the destructor can unregister both.
    QList<QpNotificationCenter::Token> tokens;
    // Registers one observer per name on the default centre. Each lambda captures this, so the
    // recorder must stay where it was built while the observers exist.
    PushRecorder() {
        for (const QString& name : {QpMessageStore::kMessageNotification, QpMessageStore::kOrderNotification})
            tokens << QpNotificationCenter::defaultCenter().addObserverForName(
                name, [this](const QpNotification& note) { posted << note; });
    }
    // Unregisters both observers. Without this, the default centre would go on calling lambdas
    // bound to a destroyed recorder in later tests.
    ~PushRecorder() {
        for (auto token : tokens) QpNotificationCenter::defaultCenter().removeObserver(token);
    }
    QStringList names() const {
        QStringList out;
        for (const auto& note : posted) out << note.name;
        return out;
    }
    // Reads note i's "pushContent" entry as a generic model reference and narrows it with as<T>.
    // QList::value gives a default-constructed note for an index out of range instead of failing.
    template <class T>
    QpModelRef<T> content(int i) const {
        return posted.value(i).userInfo.value(QpMessageStore::kPushContentKey).value<QpModelRef<QpModelObject>>().template as<T>();
    }
};

// A message push has an alert title, badge 1 and string ids, and no pushType. The payloadToModel
// rows show that a missing pushType posts "message".
QVariantMap messagePayload(const QString& title) {
    return {{"aps", QVariantMap{{"alert", title}, {"badge", 1}}}, {"messageId", "7"}, {"messageType", "1"}, {"userId", "77"}};
}

// An order push sets pushType "order" plus an order id and status, and has no badge.
QVariantMap orderPayload(const QString& title) {
    return {{"aps", QVariantMap{{"alert", title}}}, {"pushType", "order"}, {"orderId", "9001"}, {"orderStatus", "4"}};
}

// Returns the object name of the top screen on the current tab's stack. Each step checks for null,
// because tests call this before the frame or a stack exists; it then returns an empty string.
QString topScreenName() {
    FrameWorkViewController* frame = FrameWorkViewController::sharedInstance();
    QpNavigationController* nav = frame ? frame->getNavigationController() : nullptr;
    QpViewController* top = nav ? nav->topViewController() : nullptr;
    return top ? top->objectName() : QString();
}

// Returns an empty string when no banner is visible, so bannerTiming's checkpoints can use "" for
// no banner.
QString bannerText() { return QpStatusBanner::isVisibleNow() ? QpStatusBanner::current()->text() : QString(); }

}

class TestPush : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deviceTokenText_data();
    void deviceTokenText();
    void registrationAtLaunch();
    void payloadToModel_data();
    void payloadToModel();
    void actionTable_data();
    void actionTable();
    void laterMessagePushReplacesPendingCentre();
    void pendingCentreGoesWithDelegate();
    void bannerTiming_data();
    void bannerTiming();
    void bannerOverFrame();
};

// Each byte becomes two uppercase hex digits, with zero bytes kept. 0x0A 0xFF gives "0AFF", 00 01
// AB CD gives "0001ABCD", and an empty token gives "".
void TestPush::deviceTokenText_data() {
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QString>("text");
    QTest::newRow("two bytes") << QByteArray("\x0A\xFF", 2) << "0AFF";
    QTest::newRow("leading zero bytes") << QByteArray("\x00\x01\xab\xcd", 4) << "0001ABCD";
    QTest::newRow("nothing") << QByteArray() << "";
}

void TestPush::deviceTokenText() {
    QFETCH(QByteArray, token);
    QFETCH(QString, text);
    QpTestEnvironment env;
    AppDelegate delegate;
    // A different token is registered first. Each row therefore also proves that a later
    // registration replaces the stored text rather than adding to it, in both the delegate and
    // QpUtility.
    delegate.didRegisterForRemoteNotifications(QByteArray("\x12\x34", 2));
    delegate.didRegisterForRemoteNotifications(token);   // a later token replaces the first
    QCOMPARE(delegate.deviceToken(), text);
    QCOMPARE(QpUtility::getDeviceToken(), text);
}

void TestPush::registrationAtLaunch() {
    QString first;
    QString tokenFile;
    {
        QpTestApp app;
        QpApplication::setDelegate(&app.delegate());
        QVERIFY(app.delegate().didFinishLaunching({}));
        // Registration finishes on a later event-loop turn, so the token is still empty right
        // after didFinishLaunching.
        QVERIFY(app.delegate().deviceToken().isEmpty());   // the token comes on a later turn
        // advance(0) runs that pending turn. The token is then 64 uppercase hex digits, which is
        // 32 bytes.
        app.advance(0);
        first = app.delegate().deviceToken();
        QVERIFY2(QRegularExpression("^[0-9A-F]{64}$").match(first).hasMatch(), qPrintable(first));
        QCOMPARE(QpPushService::enabledTypes(), 7);
        QVERIFY(QpPushService::isRegisteredForRemoteNotifications());
        tokenFile = QpPushService::tokenFilePath();
        // Masking the token file's permissions with group-read and other-read must leave nothing
        // set, so only the owner can read it.
        QCOMPARE(QFile::permissions(tokenFile) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

        // The token belongs to the installation: the next launch gets the same one.
        AppDelegate next;
        // A second delegate, made current and launched, must read the same token back from the
        // file.
        QpApplication::setDelegate(&next);
        next.didFinishLaunching({});
        app.advance(0);
        QCOMPARE(next.deviceToken(), first);
    }
    QVERIFY(!QFile::exists(tokenFile));   // it lived in the test's data folder
}

// The pushType column leaves the key out when the value is invalid. A missing, empty or
// whitespace-only pushType posts "message", and only "order" posts "order". A missing aps changes
// only the title, which becomes empty.
void TestPush::payloadToModel_data() {
    QTest::addColumn<QVariant>("pushType");   // invalid: no "pushType" key
    QTest::addColumn<bool>("withAps");
    QTest::addColumn<QString>("posted");
    QTest::newRow("no pushType") << QVariant() << true << "message";
    QTest::newRow("empty pushType") << QVariant("") << true << "message";
    QTest::newRow("blank pushType") << QVariant(" \n\t ") << true << "message";
    QTest::newRow("order") << QVariant("order") << true << "order";
    QTest::newRow("message without aps") << QVariant() << false << "message";
    QTest::newRow("order without aps") << QVariant("order") << false << "order";
}

void TestPush::payloadToModel() {
    QFETCH(QVariant, pushType);
    QFETCH(bool, withAps);
    QFETCH(QString, posted);
    QpTestApp app;
    QpApplication::setDelegate(&app.delegate());
    PushRecorder recorder;
    // Every row sends the same payload, with fields for both models. messageId has 14 digits,
    // beyond a 32-bit int, and expireTime is in milliseconds. orderType is already an int, while
    // the other ids are strings.
    QVariantMap payload{{"messageId", "12345678901234"}, {"messageType", "3"},   {"userId", "77"},
                        {"expireTime", 1480000000000LL}, {"operate", "1"},       {"type", "2"},
                        {"orderId", "9001"},             {"orderStatus", "4"},   {"bindType", "1"},
                        {"orderType", 2}};
    if (withAps) payload.insert("aps", QVariantMap{{"alert", "您的订单已发货"}, {"sound", "default"}});
    if (pushType.isValid()) payload.insert("pushType", pushType);
    // In the Active state, deliver posts the note and shows the banner before it returns, since
    // both are checked right after.
    QpPushService::deliver(payload, QpApplication::State::Active);

    QCOMPARE(recorder.names(), QStringList{posted});
    const QpNotification& note = recorder.posted.first();
    // The note carries no object, and its userInfo holds only the "pushContent" entry.
    QVERIFY(!note.object.isValid());
    QCOMPARE(note.userInfo.keys(), QStringList{"pushContent"});
    const QString title = withAps ? u"您的订单已发货"_s : QString();
    if (posted == "message") {
        // The message model turns numeric strings into numbers, so "12345678901234" becomes
        // 12345678901234 and "3" becomes 3. The title comes from aps.alert and has() is false
        // without aps.
        const auto message = recorder.content<QpModelPushMessage>(0);
        QVERIFY(message);
        QCOMPARE(message->messageTitle.has(), withAps);
        QCOMPARE(message->messageTitle.toString(), title);
        QVERIFY(message->messageId.isNumber());
        QCOMPARE(message->messageId.toLongLong(), 12345678901234LL);
        QVERIFY(message->messageType.isNumber());
        QCOMPARE(message->messageType.toLongLong(), 3);
        QCOMPARE(message->userId.toString(), u"77"_s);
        QCOMPARE(message->expireTime.toLongLong(), 1480000000000LL);
        // Nothing else is filled.
        QVERIFY(!message->ctimeLong.has() && !message->messagePic.has() && !message->messageContentB64.has());
        QVERIFY(!message->isRead && !message->isDelete);
    } else {
        // The order model keeps messageId as the string sent. It converts orderStatus "4" and
        // bindType "1" to ints, takes orderType 2 as given, and leaves linkCode at 0.
        const auto order = recorder.content<QpModelPushNotification>(0);
        QVERIFY(order);
        QCOMPARE(order->messageTitle.toString(), title);
        QCOMPARE(order->messageId.json(), QJsonValue("12345678901234"));   // as sent
        QCOMPARE(order->pushType.toString(), u"order"_s);
        QCOMPARE(order->operate.toString(), u"1"_s);
        QCOMPARE(order->type.toString(), u"2"_s);
        QCOMPARE(order->orderId.toString(), u"9001"_s);
        QCOMPARE(order->orderStatus, 4);
        QCOMPARE(order->bindType, 1);
        QCOMPARE(order->orderType, 2);
        QVERIFY(!order->appUUID.has() && !order->content.has());
        QCOMPARE(order->linkCode, 0);
    }
    // An active push shows the banner with the alert title, and with an empty title when aps is
    // missing.
    QCOMPARE(QpStatusBanner::isVisibleNow(), true);
    QCOMPARE(QpStatusBanner::current()->text(), title);
}

// Active pushes only show a banner and post a note. A tapped or background message opens the
// message centre on the current tab; an order does not. A message that arrives at launch, or is
// tapped before the frame exists, parks the centre in launchController until the frame is shown.
void TestPush::actionTable_data() {
    QTest::addColumn<bool>("message");
    QTest::addColumn<QString>("state");   // "active", "inactive", "background" or "launch"
    QTest::addColumn<int>("frame");       // 0 none, 1 shown before the push, 2 shown after it
    QTest::addColumn<bool>("banner");
    QTest::addColumn<QStringList>("posted");
    QTest::addColumn<bool>("pending");    // the message centre waits in launchController
    QTest::addColumn<QString>("top");     // the current tab's top screen once the frame is shown

    const QString home = u"MainPageViewController"_s;
    const QString centre = u"QpMessageMainViewController"_s;
    QTest::newRow("active message") << true << "active" << 1 << true << QStringList{"message"} << false << home;
    QTest::newRow("active order") << false << "active" << 1 << true << QStringList{"order"} << false << home;
    QTest::newRow("tapped message") << true << "inactive" << 1 << false << QStringList{} << false << centre;
    QTest::newRow("background message") << true << "background" << 1 << false << QStringList{} << false << centre;
    QTest::newRow("tapped order") << false << "inactive" << 1 << false << QStringList{} << false << home;
    QTest::newRow("background order") << false << "background" << 1 << false << QStringList{} << false << home;
    QTest::newRow("launching message") << true << "launch" << 2 << false << QStringList{} << true << centre;
    QTest::newRow("launching order") << false << "launch" << 2 << false << QStringList{} << false << home;
    QTest::newRow("tapped message before the frame") << true << "inactive" << 0 << false << QStringList{} << true << "";
}

void TestPush::actionTable() {
    QFETCH(bool, message);
    QFETCH(QString, state);
    QFETCH(int, frame);
    QFETCH(bool, banner);
    QFETCH(QStringList, posted);
    QFETCH(bool, pending);
    QFETCH(QString, top);
    QpTestApp app;
    QpApplication::setDelegate(&app.delegate());
    PushRecorder recorder;
    const QVariantMap payload = message ? messagePayload("新消息") : orderPayload("订单状态变更");
    // Mode 1 shows the frame before the push. Mode 2 shows it afterwards, below.
    if (frame == 1) app.showFrame();

    if (state == "launch") {
        // In the launch rows the payload arrives through the launch options, and
        // didFinishLaunching must still return true.
        QVERIFY(app.delegate().didFinishLaunching(QpPushService::launchOptions(payload)));
    } else {
        const auto appState = state == "active"     ? QpApplication::State::Active
                              : state == "inactive" ? QpApplication::State::Inactive
                                                    : QpApplication::State::Background;
        // deliver runs the push under the given application state and then puts Active back, as
        // the next line checks.
        QpPushService::deliver(payload, appState);
        QCOMPARE(QpApplication::applicationState(), QpApplication::State::Active);   // restored
    }

    QCOMPARE(QpStatusBanner::isVisibleNow(), banner);
    if (banner) {
        QCOMPARE(QpStatusBanner::current()->text(), message ? u"新消息"_s : u"订单状态变更"_s);
        // A banner from a push of either kind uses the warning style.
        QCOMPARE(QpStatusBanner::current()->styleName(), QpStatusBanner::kStyleWarning);
    }
    QCOMPARE(recorder.names(), posted);
    // A centre is waiting exactly when the row expects one, and the waiting screen is the message
    // centre.
    QCOMPARE(app.delegate().launchController() != nullptr, pending);
    if (pending)
        QCOMPARE(app.delegate().launchController()->objectName(), u"QpMessageMainViewController"_s);

    if (frame == 2) app.showFrame();   // the home page's first login pushes what waits
    // Once the frame is shown, the waiting centre has been used up. launchController is empty in
    // every row that has a frame, and the tab's top screen is as expected.
    if (frame != 0) {
        QCOMPARE(topScreenName(), top);
        QVERIFY(!app.delegate().launchController());
    }
}

// Two message pushes arrive before any frame. The second builds a new centre, and the first is
// destroyed on the next event-loop turn, which the QPointer going null after advance(0) proves.
// Showing the frame then pushes only one centre over home, so the stack holds two screens.
void TestPush::laterMessagePushReplacesPendingCentre() {
    QpTestApp app;
    QpApplication::setDelegate(&app.delegate());
    // Called directly with both flags true and no frame, which parks a message centre in
    // launchController.
    app.delegate().handlePushNotification(messagePayload("一"), true, true);
    QPointer<QpViewController> first = app.delegate().launchController();
    QVERIFY(first);
    app.delegate().handlePushNotification(messagePayload("二"), true, true);
    QVERIFY(app.delegate().launchController());
    QVERIFY(app.delegate().launchController() != first);
    app.advance(0);
    QVERIFY(!first);   // the replaced one is gone, not leaked
    app.showFrame();
    QCOMPARE(topScreenName(), u"QpMessageMainViewController"_s);
    QCOMPARE(FrameWorkViewController::sharedInstance()->getNavigationController()->viewControllers().size(), 2);
}

// A centre that is parked but never shown is destroyed together with the app when the app leaves
// scope.
void TestPush::pendingCentreGoesWithDelegate() {
    QPointer<QpViewController> pending;
    {
        QpTestApp app;
        app.delegate().handlePushNotification(messagePayload("一"), true, true);
        pending = app.delegate().launchController();
        QVERIFY(pending);
    }
    QVERIFY(!pending);   // never shown, not leaked
}

void TestPush::bannerTiming_data() {
    QTest::addColumn<QList<int>>("pushes");         // ms at which an active push arrives: "A", "B", "C", ...
    QTest::addColumn<QStringList>("checkpoints");   // "ms=text" ("" for no banner)
    // The pushes column gives the millisecond at which each active push arrives, labelled A, B, C
    // in order. A checkpoint "ms=text" expects that banner text at that time. A lone banner lasts
    // 3000 ms.
    QTest::newRow("one push") << QList<int>{0} << QStringList{"0=A", "2999=A", "3000="};
    // B arrives at 1000 while A is shown. It waits until 4000 ms after its arrival, so it shows
    // from 5000 to 8000, and no banner shows between 3000 and 5000.
    QTest::newRow("second push within 3 s waits 4 s after it arrived")
        << QList<int>{0, 1000} << QStringList{"1000=A", "2999=A", "3000=", "4999=", "5000=B", "7999=B", "8000="};
    QTest::newRow("second push after the first went")
        << QList<int>{0, 3000} << QStringList{"3000=B", "5999=B", "6000=", "7000="};
    // C arrives at 2000 and is due at 2000 + 4000 = 6000. There it replaces B, which has been
    // shown since 5000, and C lasts until 9000.
    QTest::newRow("one banner at a time: a later one replaces the shown one")
        << QList<int>{0, 1000, 2000} << QStringList{"2000=A", "3000=", "5000=B", "5999=B", "6000=C", "8999=C", "9000="};
}

void TestPush::bannerTiming() {
    QFETCH(QList<int>, pushes);
    QFETCH(QStringList, checkpoints);
    QpTestApp app;
    QpApplication::setDelegate(&app.delegate());
    // Every event in time order: pushes first at equal times.
    QMap<int, QList<QString>> events;   // ms -> "push:X" or "check:text"
    // QMap keeps its keys sorted, so events run in time order. Pushes are added before
    // checkpoints, so a check at the same millisecond as a push sees that push.
    for (int i = 0; i < pushes.size(); ++i) events[pushes[i]] << u"push:"_s + QChar('A' + i);
    for (const QString& checkpoint : checkpoints) {
        // Splits "5000=B" at the '=' into the time 5000 and the expected text "B". An empty
        // right-hand side means no banner.
        const qsizetype eq = checkpoint.indexOf('=');
        events[checkpoint.left(eq).toInt()] << u"check:"_s + checkpoint.mid(eq + 1);
    }
    int now = 0;
    for (auto it = events.cbegin(); it != events.cend(); ++it) {
        // Advances the manual clock by the gap since the previous event, starting from 0.
        app.advance(it.key() - now);
        now = it.key();
        for (const QString& event : it.value()) {
            if (event.startsWith("push:"))
                QpPushService::deliver(messagePayload(event.mid(5)), QpApplication::State::Active);
            else
                QVERIFY2(bannerText() == event.mid(6),
                         qPrintable(u"at %1 ms: banner \"%2\""_s.arg(now).arg(bannerText())));
        }
    }
    // One banner widget, however many texts it showed.
    QCOMPARE(app.env().window()->findChildren<QpStatusBanner*>().size(), 1);
}

// Over the frame, the banner spans the full window width at y 0 with the fixed height kHeight.
void TestPush::bannerOverFrame() {
    QpTestApp app;
    QpApplication::setDelegate(&app.delegate());
    app.showFrame();
    QpPushService::deliver(orderPayload("您的订单 9001 已发货，请注意查收"), QpApplication::State::Active);
    QpStatusBanner* banner = QpStatusBanner::current();
    QVERIFY(banner && banner->isVisible());
    QCOMPARE(banner->geometry(), QRect(0, 0, app.env().window()->width(), QpStatusBanner::kHeight));
    QpTestUi::screenshot(app.env().window(), "push_banner_over_frame");
}

QTEST_MAIN(TestPush)
#include "tst_push.moc"
