// The message centre over a temporary message store and the fake server: the two draws of a load,
// the overlay and the clear-all button, decoding, selection by type, swipe deletion and clearing.
#include "QpAlertView.h"
#include "QpAnimation.h"
#include "QpApiMessage.h"
#include "QpApiSystem.h"
#include "QpBaseListTypeInfo.h"
#include "QpButton.h"
#include "QpDamagedDatabase.h"
#include "QpHud.h"
#include "QpLabel.h"
#include "QpMessageMainTableViewCell.h"
#include "QpMessageMainViewController.h"
#include "QpMessageStore.h"
#include "QpNavigationController.h"
#include "QpNotificationCenter.h"
#include "QpPersistence.h"
#include "QpPlaceholderViewController.h"
#include "QpScreenLookup.h"
#include "QpTableView.h"
#include "QpTableViewCellSweepAction.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpUtility.h"
#include "QpWindow.h"
#include <SQLiteCpp/SQLiteCpp.h>
#include <QJsonArray>
#include <QtTest>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// Every answer, request count and wait for the message list is keyed by this path.
const QString kPull = QpApiMessage::kGetPushMessageList.path();
// init makes this the current user, and every served or stored message carries it as userId, so
// the store's lookups by user return these rows.
const QString kUser = u"77"_s;

// The *B64 fields travel base64-encoded. Base64 output is plain ASCII, so Latin-1 converts it
// without loss.
QString b64(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }

// Builds one entry of the list as the fake server returns it. The title arrives already encoded; a
// default of read = false makes the unread mark show.
QJsonObject message(qint64 id, int type, const QString& title, const QString& body = u"内容"_s,
                    const QString& data = QString(), bool read = false) {
    // ctime puts id % 9 + 1 into its one-digit slot, which stays within 1..9 (id 9 gives 1).
    // ctimeLong is 1000 + id, which keeps it above the 500 of the row stored in
    // oneRefreshDrawsTwice.
    return {{"messageId", id},          {"messageType", type},
            {"messageTitleB64", title}, {"messageContentB64", body},
            {"messageDataB64", data},   {"messagePic", QString()},
            {"ctime", u"2026-12-0%1 10:00"_s.arg(id % 9 + 1)},
            {"userId", kUser},          {"ctimeLong", 1000 + id},
            {"isRead", read}};
}

// Gives a name that the selection rows can compare: a placeholder's screenName when the top is
// one, otherwise the top's objectName, and an empty string when the stack has no top.
QString topName(QpNavigationController* nav) {
    QpViewController* top = nav->topViewController();
    if (auto* placeholder = qobject_cast<QpPlaceholderViewController*>(top)) return placeholder->screenName();
    return top ? top->objectName() : QString();
}
}  // namespace

// init builds a fresh QpTestApp for each slot, and QtTest calls each *_data slot to fill the rows
// before running its test once per row.
class TestMessageMain : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void emptyStore();
    void damagedStoreShowsThePulledMessages_data();
    void damagedStoreShowsThePulledMessages();
    void oneRefreshDrawsTwice();
    void decoding_data();
    void decoding();
    void selection_data();
    void selection();
    void expandAndCollapse_data();
    void expandAndCollapse();
    void swipeDelete();
    void clearAllStopsAtFirstFailure();
    void look();

private:
    // Answers the pull with `messages`, pushes the centre and lets its first load run.
    void open(const QJsonArray& messages);
    // Waits until the pull endpoint has received `requests` calls in total since the test began,
    // not `requests` new ones, so a reload after open() is pullAgain(2). The manual clock moves
    // one animation length before the wait so timed starts fire, and again after it so the redraw
    // settles.
    void pullAgain(int requests);
    // Uses a static cast, so it relies on every row in section 0 being a
    // QpMessageMainTableViewCell.
    QpMessageMainTableViewCell* cell(int row) const;

    // Owns the whole environment (window, server, store and clock); cleanup resets it.
    std::unique_ptr<QpTestApp> m_app;
    // QPointer reads null rather than dangling once the controller is destroyed.
    QPointer<QpNavigationController> m_nav;
    QPointer<QpMessageMainViewController> m_screen;
};

// A new app per test keeps one test's store, server answers and requests out of the next. The user
// id is set before any screen opens, so the screen's load and the store queries see it.
void TestMessageMain::init() {
    m_app = std::make_unique<QpTestApp>();
    QpUtility::setUserId(kUser);
}

void TestMessageMain::cleanup() {
    // The HUD is reached through a static call, so it is hidden here before the app goes.
    QpHud::hideHudMessage();
    m_app.reset();
}

void TestMessageMain::open(const QJsonArray& messages) {
    // The answer is registered before the screen exists, so the very first pull finds it.
    m_app->server().answerStatus(kPull, 200, {{"hasMore", false}, {"pushMessageList", messages}});
    // The message screen is pushed over a placeholder root, so the stack has a screen beneath it
    // and later pushes land on top.
    m_nav = new QpNavigationController(new QpPlaceholderViewController(u"mineNav"_s));
    m_app->env().window()->setRootViewController(m_nav);
    m_screen = new QpMessageMainViewController;
    m_nav->pushViewController(m_screen, false);
    // Lets the pushed screen appear and start its first load.
    QCoreApplication::processEvents();
    pullAgain(1);
}

void TestMessageMain::pullAgain(int requests) {
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QVERIFY(m_app->waitForRequests(requests, kPull));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(QpAnimation::kDefaultDurationMs);
}

QpMessageMainTableViewCell* TestMessageMain::cell(int row) const {
    // Rows live in section 0, so index paths are {0, row}.
    return static_cast<QpMessageMainTableViewCell*>(m_screen->ibTableView()->cellForRowAtIndexPath({0, row}));
}

void TestMessageMain::emptyStore() {
    // Neither the store nor the pull has any message, so the screen must show its empty state.
    open({});
    QVERIFY(m_screen->datas().isEmpty());
    // Returns the overlay laid over the table, or null when none is shown; the damaged-store test
    // relies on that null.
    QWidget* overlay = QpBaseListTypeInfo::listTypeView(m_screen->ibTableView());
    QVERIFY(overlay);
    QVERIFY(QpTestUi::visibleTexts(overlay).contains(u"暂无消息"_s));
    // The clear-all button stays hidden while there is nothing to clear.
    QVERIFY(m_screen->ibEdit()->isHidden());
    QpTestUi::screenshot(m_app->env().window(), u"message_empty"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

void TestMessageMain::damagedStoreShowsThePulledMessages_data() {
    // Supplies the rows whose `damage` column the test fetches, one per way of damaging the file.
    QpDamagedDatabase::addRows();
}

// A damaged message database does not leave the centre empty: the pull starts from 0 and its messages
// are listed unread, and a tap stores the read mark.
void TestMessageMain::damagedStoreShowsThePulledMessages() {
    QFETCH(QString, damage);
    // One row is saved first, so the file holds data before it is damaged.
    QpModelRef<QpModelPushMessage> stored;
    stored.edit().messageId = QpNumber(1);
    stored.edit().userId = QpText(kUser);
    QVERIFY(QpPersistence::instance()->savePushNotification(stored));
    QpDamagedDatabase::damage(QpPersistence::messageDatabasePath(), damage);

    open({message(2, 4, b64("系统维护通知")), message(3, 1, b64("欢迎使用"))});
    // The -1 default makes a missing ctimeLong fail the check instead of reading as 0; 0 means the
    // pull asked for everything.
    QCOMPARE(m_app->server().lastRequest(kPull).bodyObject().value(u"ctimeLong"_s).toInteger(-1), 0);
    QCOMPARE(m_screen->datas().size(), 2);
    QVERIFY(!QpBaseListTypeInfo::listTypeView(m_screen->ibTableView()));
    QVERIFY(!m_screen->ibEdit()->isHidden());
    QCOMPARE(cell(0)->ibTitle()->text(), u"系统维护通知"_s);
    // Both served messages have isRead false, so both show the unread mark.
    QVERIFY(!cell(0)->ibUnRead()->isHidden());
    QVERIFY(!cell(1)->ibUnRead()->isHidden());

    m_screen->ibTableView()->tapRowAtIndexPath({0, 1});
    QCoreApplication::processEvents();
    QVERIFY(cell(1)->ibUnRead()->isHidden());
    // Two messages are listed and one has been tapped, so one is left unread.
    QCOMPARE(QpPersistence::instance()->getUnreadNotificationNum(kUser), 1);
    QpTestUi::screenshot(m_app->env().window(), u"message_after_damage"_s);
}

// The stored list is drawn at once, the pulled one after the answer; a "message" notice while shown
// pulls again, and none after the screen has gone.
void TestMessageMain::oneRefreshDrawsTwice() {
    // A stored message with ctimeLong 500 is older than the pulled 1002 and 1003, so the store
    // alone gives the first draw.
    QpModelRef<QpModelPushMessage> stored;
    QpModelPushMessage& m = stored.edit();
    m.messageId = QpNumber(1);
    m.messageType = QpNumber(4);
    m.messageTitleB64 = QpText(b64("旧消息"));
    m.userId = QpText(kUser);
    m.ctimeLong = QpNumber(500);
    QVERIFY(QpPersistence::instance()->savePushNotification(stored));

    m_app->server().answerStatus(kPull, 200, {{"hasMore", false},
                                              {"pushMessageList", QJsonArray{message(2, 4, b64("新消息")), message(3, 1, b64("系统"))}}});
    m_nav = new QpNavigationController(new QpPlaceholderViewController(u"mineNav"_s));
    m_app->env().window()->setRootViewController(m_nav);
    m_screen = new QpMessageMainViewController;
    m_nav->pushViewController(m_screen, false);
    QCoreApplication::processEvents();
    // One animation length lets the stored list draw before the answer is processed.
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(m_screen->datas().size(), 1);   // the stored list, before the answer
    QVERIFY(!m_screen->ibEdit()->isHidden());
    QVERIFY(m_app->waitForRequests(1, kPull));
    QVERIFY(m_app->waitForIdle());
    // 3 = 1 stored + 2 pulled: the pulled messages join the stored one rather than replacing it,
    // since ids 1, 2 and 3 differ.
    QCOMPARE(m_screen->datas().size(), 3);
    QVERIFY(!QpBaseListTypeInfo::listTypeView(m_screen->ibTableView()));

    // The screen is on top, so the notice triggers a second pull.
    QpNotificationCenter::defaultCenter().postNotificationName(QpMessageStore::kMessageNotification);
    pullAgain(2);
    QCOMPARE(m_app->server().requests(kPull).size(), 2);

    // A screen is pushed over the centre, so it is no longer shown when the next notice comes.
    m_nav->pushViewController(new QpPlaceholderViewController(u"other"_s), false);
    QCoreApplication::processEvents();
    QpNotificationCenter::defaultCenter().postNotificationName(QpMessageStore::kMessageNotification);
    // A full second of clock is far more than the reload needed before, so a pull that was going
    // to happen would have been sent; the count stays 2.
    m_app->advance(1000);
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(m_app->server().requests(kPull).size(), 2);
}

// `shown` is the title expected in the cell; an empty string means nothing could be decoded.
void TestMessageMain::decoding_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::newRow("text") << b64("店铺公告") << u"店铺公告"_s;
    // Decoding stops at the first '=', which here is the first character, so nothing is shown.
    QTest::newRow("padding first ends decoding") << u"=SGk"_s << QString();
    // Bytes that are not valid UTF-8 give an empty title rather than replacement characters.
    QTest::newRow("not UTF-8") << b64(QByteArray("\xff\xfe\xfd")) << QString();
    // The '*' and '!' are skipped and the rest decodes to the same text as the first row.
    QTest::newRow("characters outside the alphabet skipped") << u"5bqX*6ZO6!5YWs5ZGK"_s << u"店铺公告"_s;
}

void TestMessageMain::decoding() {
    QFETCH(QString, title);
    QFETCH(QString, shown);
    open({message(1, 4, title)});
    QCOMPARE(cell(0)->ibTitle()->text(), shown);
}

// Type 2 opens the merchant detail with merchantId and type 3 the store detail with storeId. The
// id is read from the leading digits of the decoded data.
void TestMessageMain::selection_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("pushed");
    QTest::addColumn<QString>("input");
    QTest::addColumn<qint64>("target");
    QTest::newRow("merchant") << 2 << b64("1007") << u"QpMerchantDetailViewController"_s << u"merchantId"_s << qint64(1007);
    QTest::newRow("store 123 from leading digits") << 3 << u"MTIzYWJj"_s << u"QpShopDetailViewController"_s << u"storeId"_s
                                                   << qint64(123);
    QTest::newRow("store without digits is 0") << 3 << b64("abc") << u"QpShopDetailViewController"_s << u"storeId"_s
                                               << qint64(0);
    // Leading blanks and a '+' are accepted and parsing stops at the first non-digit, so "  +42x"
    // gives 42.
    QTest::newRow("blanks and a sign") << 3 << b64("  +42x") << u"QpShopDetailViewController"_s << u"storeId"_s << qint64(42);
}

// A tap stores the read mark and hides the unread mark, then opens the message's merchant or store.
void TestMessageMain::selection() {
    QFETCH(int, type);
    QFETCH(QString, data);
    QFETCH(QString, pushed);
    QFETCH(QString, input);
    QFETCH(qint64, target);
    open({message(1, type, b64("标题"), b64("正文"), data)});
    QVERIFY(!cell(0)->ibUnRead()->isHidden());
    m_screen->ibTableView()->tapRowAtIndexPath({0, 0});
    QCoreApplication::processEvents();
    QCOMPARE(topName(m_nav), pushed);
    // Reads the pushed screen's input property by the name in the `input` column.
    QCOMPARE(m_nav->topViewController()->property(input.toUtf8().constData()).toLongLong(), target);
    // The tap writes the read flag back into the single stored row.
    const auto stored = QpPersistence::instance()->getPushNotifications(kUser);
    QCOMPARE(stored.size(), 1);
    QVERIFY(stored.first()->isRead);
}

// `expands` says whether a tap grows the row; type 5 does not grow it and starts the update check
// instead.
void TestMessageMain::expandAndCollapse_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("expands");
    QTest::newRow("notice") << 4 << true;
    QTest::newRow("other type") << 9 << true;
    QTest::newRow("update never expands") << 5 << false;
}

void TestMessageMain::expandAndCollapse() {
    QFETCH(int, type);
    QFETCH(bool, expands);
    // The body is repeated three times, so it needs more than the 65-point collapsed height.
    const QString body = u"平台将于本周六凌晨进行系统升级维护，届时部分功能暂停使用，给您带来的不便敬请谅解。"_s.repeated(3);
    open({message(1, type, b64("通知"), b64(body.toUtf8()))});
    QpTableView* table = m_screen->ibTableView();
    QCOMPARE(table->rectForRowAtIndexPath({0, 0}).height(), 65.0);
    table->tapRowAtIndexPath({0, 0});
    QVERIFY(m_app->waitForIdle());
    if (!expands) {
        QCOMPARE(table->rectForRowAtIndexPath({0, 0}).height(), 65.0);
        // A type 5 tap sends the update check to the server instead of expanding the row.
        QVERIFY(m_app->server().waitForRequests(1, 5000, QpApiSystem::kCheckCdn.path()));   // the update check
        return;
    }
    // The expansion is kept on the model in isExpend, and the row height follows it.
    QVERIFY(m_screen->datas().first()->isExpend);
    QVERIFY(table->rectForRowAtIndexPath({0, 0}).height() > 65.0);
    QpTestUi::screenshot(m_app->env().window(), u"message_expanded_%1"_s.arg(type));
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    // A second tap collapses the row back to 65 and still sends no update check.
    table->tapRowAtIndexPath({0, 0});
    QCOMPARE(table->rectForRowAtIndexPath({0, 0}).height(), 65.0);
    QCOMPARE(m_app->server().requests(QpApiSystem::kCheckCdn.path()).size(), 0);
}

// A swipe deletes softly and loads again, with no row shown open; a deletion the store refuses keeps
// the list and tells so.
void TestMessageMain::swipeDelete() {
    open({message(1, 4, b64("一")), message(2, 4, b64("二")), message(3, 4, b64("三"))});
    QCOMPARE(m_screen->datas().size(), 3);
    QpMessageMainTableViewCell* swiped = cell(1);
    // The id is taken before deleting, since the row order changes after the reload.
    const qint64 deleted = m_screen->datas().at(1)->messageId.toLongLong();
    QCOMPARE(actionsRight(swiped), QStringList{u"删除"_s});
    QList<QpButton*> actions = sweepActionButtons(swiped);
    QCOMPARE(actions.size(), 1);
    QpTestUi::swipeOpen(swiped);
    m_app->advance(QpAnimation::kDefaultDurationMs);
    // Open rows are named "section.row", so exactly row 1 is open.
    QCOMPARE(QpTestUi::openRows(m_screen->ibTableView()), QStringList{u"0.1"_s});
    QTest::mouseClick(actions.first(), Qt::LeftButton);
    // The deletion reloads the list, which is the second pull in total.
    pullAgain(2);
    QCOMPARE(m_screen->datas().size(), 2);
    for (const auto& shown : m_screen->datas()) QVERIFY(shown->messageId.toLongLong() != deleted);
    QCOMPARE(QpTestUi::openRows(m_screen->ibTableView()), QStringList());

    // A store that refuses the write: the row stays and the toast says so.
    SQLite::Database db(QpPersistence::messageDatabasePath().toStdString(), SQLite::OPEN_READWRITE);
    // The soft deletion is an UPDATE on Message, so this trigger aborts every deletion from here
    // on.
    db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Message BEGIN SELECT RAISE(ABORT, 'refused'); END");
    m_screen->deleteMessageAtRow(0);
    QCOMPARE(QpTestUi::lastToast(), u"删除消息失败"_s);
    QCOMPARE(m_screen->datas().size(), 2);
    // A refused deletion sends no reload; the count is still the one from the swipe.
    QCOMPARE(m_app->server().requests(kPull).size(), 2);
}

// Clearing three messages where the second deletion fails: the first stays deleted, one toast, the
// three rows stay on the screen until the next load.
void TestMessageMain::clearAllStopsAtFirstFailure() {
    open({message(1, 4, b64("一")), message(2, 4, b64("二")), message(3, 4, b64("三"))});
    QCOMPARE(m_screen->datas().size(), 3);
    SQLite::Database db(QpPersistence::messageDatabasePath().toStdString(), SQLite::OPEN_READWRITE);
    // Only the UPDATE on message 2 is refused, so message 1 can be deleted and message 3 is
    // reached only if clearing goes on past the failure.
    db.exec("CREATE TRIGGER refuseSecond BEFORE UPDATE ON Message WHEN old.messageId = 2 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The edit button is the clear-all control; it asks for confirmation before anything is
    // deleted.
    QTest::mouseClick(m_screen->ibEdit(), Qt::LeftButton);
    QpAlertView* alert = QpTestUi::topAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), u"确定要清空全部消息？"_s);
    QCOMPARE(alert->buttonTitles(), (QStringList{u"取消"_s, u"确定"_s}));
    QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    QCoreApplication::processEvents();
    QCOMPARE(QpTestUi::lastToast(), u"删除消息失败"_s);
    // The table still holds three rows, although message 1 is already gone from the store.
    QCOMPARE(m_screen->ibTableView()->numberOfRowsInSection(0), 3);
    m_app->advance(1000);
    // Even after a second of clock there is only the opening pull.
    QCOMPARE(m_app->server().requests(kPull).size(), 1);   // no reload
    QList<qint64> left;
    for (const auto& stored : QpPersistence::instance()->getPushNotifications(kUser)) left << stored->messageId.toLongLong();
    // {2, 3}: 1 was deleted, 2 was refused and 3 was never tried.
    QCOMPARE(left, (QList<qint64>{2, 3}));

    // Cancel does nothing; all succeeding clears the list and loads again.
    db.exec("DROP TRIGGER refuseSecond");
    QTest::mouseClick(m_screen->ibEdit(), Qt::LeftButton);
    QVERIFY(QpTestUi::pressAlertButton(u"取消"_s));
    // Cancel deleted nothing; both remaining rows are still stored.
    QCOMPARE(QpPersistence::instance()->getPushNotifications(kUser).size(), 2);
    QTest::mouseClick(m_screen->ibEdit(), Qt::LeftButton);
    QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    // With every deletion accepted, the clear ends in a reload, the second pull in total.
    pullAgain(2);
    QVERIFY(m_screen->datas().isEmpty());
    QVERIFY(m_screen->ibEdit()->isHidden());
}

void TestMessageMain::look() {
    // Covers types 1 to 5, with message 2 already read, so the screenshot shows every kind of row
    // and both unread states.
    QJsonArray list{message(1, 2, b64("绿野鲜果 新品上市"), b64("智利车厘子到店，会员享9折"), b64("1001")),
                    message(2, 3, b64("禾木咖啡（新天地店）"), b64("周末第二杯半价"), b64("3008"), true),
                    message(3, 4, b64("系统维护通知"), b64("本周六凌晨2点至4点系统维护")),
                    message(4, 5, b64("新版本上线"), b64("新版本支持扫码付款，快来体验")),
                    message(5, 1, b64("欢迎使用"), b64("感谢您注册成为会员"))};
    open(list);
    QpTestUi::screenshot(m_app->env().window(), u"message_list"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    setSwipeActionsState(cell(0), 2);
    // A second of clock lets the swiped cell finish moving before the screenshot.
    m_app->advance(1000);
    QpTestUi::screenshot(m_app->env().window(), u"message_swipe"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

QTEST_MAIN(TestMessageMain)
#include "tst_message_main.moc"
