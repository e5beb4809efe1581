// Personal information, the avatar chain and the profile field editor, driven in the application
// against the fake server.
#include "FrameWorkViewController.h"
#include "QpAlertView.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpButton.h"
#include "QpCaptureDevice.h"
#include "QpFormValue.h"
#include "QpHud.h"
#include "QpLabel.h"
#include "QpJsonAssert.h"
#include "QpMineConfigViewController.h"
#include "QpMineUserViewController.h"
#include "QpModelMapper.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPhotoPicker.h"
#include "QpPhotoUploader.h"
#include "QpScreenLookup.h"
#include "QpSession.h"
#include "QpSessionToken.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpUtility.h"
#include "QpWindow.h"
#include <QImage>
#include <QLineEdit>
#include <QtTest>
#include <memory>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// Path the photo uploader posts the picked picture to; tests script or fail it on the fake server
// and filter the recorded requests by it.
const QString kUploadPath = u"file/photo/upload.do"_s;

// Object name of the navigation stack's top screen, or an empty string when the stack is empty;
// tests compare it with class names to see where navigation ended.
QString topName(FrameWorkViewController* frame) {
    QpViewController* top = frame->getNavigationController()->topViewController();
    return top ? top->objectName() : QString();
}

// Walks every section and row of the table's layout engine and returns the first index whose title
// equals the text; with no engine or no match it returns {-1, -1}, so callers get an invalid index
// rather than a wrong row.
QpIndexPath find(QpTableView* table, const QString& title) {
    QpTableLayout* engine = QpTableLayout::of(table);
    for (int s = 0; engine && s < engine->numberOfSectionsInTableView(table); ++s)
        for (int r = 0; r < engine->numberOfRowsInSection(table, s); ++r)
            if (QpTableLayout::getCellTitleWithIndex(table, {s, r}) == title) return {s, r};
    return {-1, -1};
}

// Null when the title is not found or the row's cell is not a layout cell, so callers check the
// pointer before using its input.
QpTableLayoutCell* cellOf(QpTableView* table, const QString& title) {
    return qobject_cast<QpTableLayoutCell*>(table->cellForRowAtIndexPath(find(table, title)));
}

// Title -> shown value of every row.
QStringList rows(QpTableView* table) {
    QStringList out;
    // With no layout engine the loop never runs and the list stays empty, which the "no user" case
    // of page() expects.
    QpTableLayout* engine = QpTableLayout::of(table);
    for (int s = 0; engine && s < engine->numberOfSectionsInTableView(table); ++s)
        for (int r = 0; r < engine->numberOfRowsInSection(table, s); ++r) {
            const QString title = QpTableLayout::getCellTitleWithIndex(table, {s, r});
            auto* cell = qobject_cast<QpTableLayoutCell*>(table->cellForRowAtIndexPath({s, r}));
            // A row without a cell or detail label yields the title and the equals sign with
            // nothing after, which is how the avatar row appears in the expected lists.
            out << title + u'=' + (cell && cell->detailTextLabel() ? cell->detailTextLabel()->text() : QString());
        }
    return out;
}

// Builds the session user the tests start from. Each key in extra overrides the default, but a key
// whose value is JSON null is removed instead, so {"email": null} gives a user with no e-mail at
// all rather than an empty one.
QJsonObject userJson(const QJsonObject& extra = {}) {
    QJsonObject user{{u"userId"_s, 42},        {u"fullName"_s, u"林晓雨"_s},     {u"phoneNo"_s, u"13800000000"_s},
                     {u"email"_s, u"lin@example.com"_s}, {u"gender"_s, 3},  {u"idType"_s, 1},
                     {u"idNum"_s, u"310101199001010011"_s}, {u"nickName"_s, u"小雨"_s}, {u"birthday"_s, u"1990-01-01"_s},
                     {u"headPhotoUrl"_s, u"/p/old.png"_s}, {u"headPhotoId"_s, u"old-id"_s}, {u"activeFlag"_s, true}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        if (it.value().isNull()) user.remove(it.key());
        else user.insert(it.key(), it.value());
    }
    return user;
}
}  // namespace

// Drives the personal information page and its field editor inside a fresh test application per
// test, with the fake server answering only what each test scripts.
class TestMineUser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void page_data();
    void page();
    void rowTaps_data();
    void rowTaps();
    void avatarChain();
    void avatarFailures_data();
    void avatarFailures();
    void avatarCancelAndNoCamera();
    void photoReference_data();
    void photoReference();
    void editor_data();
    void editor();
    void phoneSteps();
    void leftBeforeAnswer_data();
    void leftBeforeAnswer();
    void agreement_data();
    void agreement();
    void screenshots();

private:
    void become(const QJsonObject& user, bool employee);
    QpMineUserViewController* openPage();
    QpMineConfigViewController* openEditor(int type);
    void type(QpTableView* table, const QString& title, const QString& text);
    // Recreated in init and destroyed in cleanup, so no server script, request log or screen
    // survives from one test to the next.
    std::unique_ptr<QpTestApp> m_app;
    // Points into m_app's frame and is only valid while m_app lives, hence cleared together with
    // it.
    FrameWorkViewController* m_frame = nullptr;
};

void TestMineUser::init() {
    m_app = std::make_unique<QpTestApp>();
    // A fixed window size keeps layout and screenshots comparable between runs.
    m_app->env().window()->resize(375, 667);
    // The version check and guest sign-in are answered here; they are the two requests the
    // start-up waits for below.
    m_app->server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{u"updateFlag"_s, false}});
    m_app->server().answerStatus(QpApiUser::kGuestSignin.path(), 200,
                                 {{u"token"_s, u"guest-1"_s}, {u"user"_s, QJsonObject{{u"userId"_s, 7}}}});
    // The home page asks for the system cache half a second after it shows (a step that moves the clock
    // sends it); unanswered, its failure toast could land over the toast the step checks.
    m_app->server().answerStatus(QpApiSystem::kGetSystemCache.path(), 200);
    m_frame = m_app->showFrame();
    m_app->advance(100);
    // Waits for the check and the sign-in, then lets their answers settle before anything else
    // runs.
    QVERIFY(m_app->waitForRequests(2));
    QVERIFY(m_app->waitForIdle());
    // Dropping the start-up requests lets each test count and order only the requests its own
    // steps send.
    m_app->server().clearRequests();
}

void TestMineUser::cleanup() {
    // The picker and camera overrides are process-wide, so they are reset here; otherwise a later
    // test would inherit a scripted picker or a missing camera.
    QpPhotoPicker::setPickerForTesting({});
    QpCaptureDevice::setAvailableForTesting(std::nullopt);
    m_app.reset();
    m_frame = nullptr;
}

void TestMineUser::become(const QJsonObject& user, bool employee) {
    // Stores the credentials and login token of a signed-in user; phoneSteps and leftBeforeAnswer
    // later check that the user name follows a phone change while the password stays.
    QpUtility::setUserName(u"13800000000"_s);
    QpUtility::setPassword(u"demo1234"_s);
    QpSessionToken::setLoginToken(u"tok-1"_s);
    QpSession* session = QpSession::instance();
    // An empty JSON object leaves the session without a user, the case in which the page builds no
    // rows.
    session->setMineUser(user.isEmpty() ? QpModelRef<QpModelUser>() : QpModelMapper::fromJson<QpModelUser>(user));
    // Only employees get an employee record; its company and position become the two extra rows of
    // the page.
    session->setMineEmployee(employee ? QpModelMapper::fromJson<QpModelEmployee>(QJsonObject{
                                            {u"employeeId"_s, 20001}, {u"companyName"_s, u"和信科技"_s}, {u"positionName"_s, u"产品经理"_s}})
                                      : QpModelRef<QpModelEmployee>());
}

QpMineUserViewController* TestMineUser::openPage() {
    // The cast yields null if the pushed screen is of another class, which callers verify.
    auto* page = qobject_cast<QpMineUserViewController*>(QpPushScreen(m_frame->getNavigationController(), QpScreens::MineUser, {}, false));
    // Lets queued events run so the table has built its rows before the caller reads them.
    QCoreApplication::processEvents();
    return page;
}

QpMineConfigViewController* TestMineUser::openEditor(int configType) {
    // The editor takes the field it edits from the configType parameter; rowTaps reads the same
    // value back as a property.
    auto* editor = qobject_cast<QpMineConfigViewController*>(QpPushScreen(
        m_frame->getNavigationController(), QpScreens::MineConfig, {{u"configType"_s, configType}}, false));
    QCoreApplication::processEvents();
    return editor;
}

void TestMineUser::type(QpTableView* table, const QString& title, const QString& text) {
    QpTableLayoutCell* cell = cellOf(table, title);
    // Fails naming the row when the title matched no cell or the cell has no text input; QVERIFY2
    // returns from this helper only, and the test is already marked failed.
    QVERIFY2(cell && cell->cInput(), qPrintable(title));
    // Clearing first makes the cell hold exactly the given text rather than text appended to what
    // it showed.
    cell->cInput()->clear();
    cell->cInput()->insert(text);   // as an input method commits it
}

// --- The page ---

void TestMineUser::page_data() {
    // Each row gives the session user, whether they are an employee, and the exact title=value
    // list the page must show, in order.
    QTest::addColumn<QJsonObject>("user");
    QTest::addColumn<bool>("employee");
    QTest::addColumn<QStringList>("shown");
    const QStringList employeeRows{u"公司=和信科技"_s, u"职位=产品经理"_s};
    // Gender 3 shows as woman and document type 1 as identity card; the document row joins the
    // type name and the number with a space.
    QTest::newRow("employee, woman with identity card")
        << userJson() << true
        << (QStringList{u"头像="_s, u"真实姓名=林晓雨"_s, u"手机号码=13800000000"_s, u"邮箱地址=lin@example.com"_s,
                        u"性别=女"_s, u"证件=身份证 310101199001010011"_s} + employeeRows);
    // Null removes the e-mail so its row shows the unknown text; gender 2 is man, and document
    // type 0 has no name, so only the type part turns unknown while the number stays.
    QTest::newRow("no e-mail, man, type 0, member")
        << userJson({{u"email"_s, QJsonValue::Null}, {u"gender"_s, 2}, {u"idType"_s, 0}}) << false
        << QStringList{u"头像="_s, u"真实姓名=林晓雨"_s, u"手机号码=13800000000"_s, u"邮箱地址=未知"_s, u"性别=男"_s,
                       u"证件=未知 310101199001010011"_s};
    // An e-mail of blanks is shown as it is, not replaced by the unknown text, while the padded
    // full name appears trimmed; gender 1 shows as unknown and type 2 as passport.
    QTest::newRow("e-mail of blanks, other gender, passport")
        << userJson({{u"email"_s, u"  "_s}, {u"gender"_s, 1}, {u"idType"_s, 2}, {u"fullName"_s, u" 林晓雨 "_s}}) << false
        << QStringList{u"头像="_s, u"真实姓名=林晓雨"_s, u"手机号码=13800000000"_s, u"邮箱地址=  "_s, u"性别=未知"_s,
                       u"证件=护照 310101199001010011"_s};
    // For type 5 the whole document row becomes the unknown text with the number dropped, unlike
    // type 0 above.
    QTest::newRow("document type 5") << userJson({{u"idType"_s, 5}}) << false
                                     << QStringList{u"头像="_s, u"真实姓名=林晓雨"_s, u"手机号码=13800000000"_s,
                                                    u"邮箱地址=lin@example.com"_s, u"性别=女"_s, u"证件=未知"_s};
    QTest::newRow("no user") << QJsonObject() << false << QStringList{};
}

void TestMineUser::page() {
    QFETCH(QJsonObject, user);
    QFETCH(bool, employee);
    QFETCH(QStringList, shown);
    become(user, employee);
    QpMineUserViewController* page = openPage();
    QVERIFY(page);
    QCOMPARE(rows(page->ibTableView()), shown);
    // The layout delegate is set only when there is a user to lay out.
    QCOMPARE(QpTableLayout::layoutDelegate(page->ibTableView()) != nullptr, !user.isEmpty());
    if (!user.isEmpty()) {
        // The avatar row at 0,0 is 60 high and is built with reuse identifier 6.
        QCOMPARE(page->ibTableView()->rectForRowAtIndexPath({0, 0}).height(), 60.0);
        QCOMPARE(QpTableLayout::getCellReuseWithIndex(page->ibTableView(), {0, 0}).toInteger(), 6);
    }
}

void TestMineUser::rowTaps_data() {
    // Each tapped row title with the editor type it must open; -1 marks rows that open nothing.
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("configType");
    QTest::newRow("e-mail") << u"邮箱地址"_s << 2;
    QTest::newRow("gender") << u"性别"_s << 3;
    QTest::newRow("document") << u"证件"_s << 4;
    QTest::newRow("mobile") << u"手机号码"_s << 0;
    QTest::newRow("name") << u"真实姓名"_s << 5;
    // Company and position come from the employee record and open no editor.
    QTest::newRow("company") << u"公司"_s << -1;
    QTest::newRow("position") << u"职位"_s << -1;
}

void TestMineUser::rowTaps() {
    QFETCH(QString, row);
    QFETCH(int, configType);
    become(userJson(), true);
    QpMineUserViewController* page = openPage();
    // Calls the engine's selection handler directly, as a tap on the row would.
    QpTableLayout::of(page->ibTableView())->didSelectRowAtIndexPath(page->ibTableView(), find(page->ibTableView(), row));
    // Moves the test clock a second so any push scheduled by the tap has happened before the top
    // screen is read.
    m_app->advance(1000);
    if (configType < 0) {
        QCOMPARE(topName(m_frame), u"QpMineUserViewController"_s);
        return;
    }
    QCOMPARE(topName(m_frame), u"QpMineConfigViewController"_s);
    QCOMPARE(m_frame->getNavigationController()->topViewController()->property("configType").toInt(), configType);
}

// --- The avatar chain ---

void TestMineUser::avatarChain() {
    become(userJson(), true);
    // The refreshed user the server returns after the update; the session takes its picture from
    // this answer.
    const QJsonObject refreshed{{u"user"_s, userJson({{u"headPhotoUrl"_s, u"/p/a.png"_s}, {u"headPhotoId"_s, u"/p/a.png"_s}})}};
    QpScriptedAnswer upload;
    // Padded with a space and a line break; the uploader trims it, so the update body carries the
    // bare reference.
    upload.body = " /p/a.png\n";
    upload.contentType = "text/plain";
    upload.hold = true;   // the chain waits at the upload until released
    m_app->server().script(kUploadPath, upload);
    m_app->server().answerStatus(QpApiUser::kUpdateUserInfo.path(), 200);
    m_app->server().answerStatus(QpApiUser::kGetUserInfo.path(), 200, refreshed);
    QImage picture(500, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The picker returns the picture only for the album; the camera source gives nothing.
    QpPhotoPicker::setPickerForTesting([picture](QpPhotoPicker::Source source) -> std::optional<QImage> {
        return source == QpPhotoPicker::Source::SavedPhotosAlbum ? std::optional<QImage>(picture) : std::nullopt;
    });
    QpMineUserViewController* page = openPage();
    // Row 0,0 is the avatar row; selecting it opens the action sheet rather than an editor.
    QpTableLayout::of(page->ibTableView())->didSelectRowAtIndexPath(page->ibTableView(), {0, 0});
    QpAlertView* sheet = QpTestUi::topAlert();
    QVERIFY(sheet);
    QCOMPARE(sheet->style(), QpAlertView::Style::ActionSheet);
    QCOMPARE(sheet->buttonTitles(), (QStringList{u"拍照"_s, u"我的相册"_s, u"取消"_s}));
    QpTestUi::screenshot(m_app->env().window(), u"mine_user_avatar_sheet"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    QVERIFY(QpTestUi::pressAlertButton(u"我的相册"_s));
    QVERIFY(m_app->waitForRequests(1, kUploadPath));
    // The upload is now held, so the loading count and the hud can be checked while the chain is
    // in flight.
    QTRY_COMPARE(m_app->server().heldCount(), 1);
    QCOMPARE(page->countLoading(), quint64(1));   // shown once, for the whole chain
    QVERIFY(QpHud::currentHud());
    // Once released, the update and the refresh follow, three requests in all.
    m_app->server().releaseHeld();
    QVERIFY(m_app->waitForRequests(3));
    QVERIFY(m_app->waitForIdle());
    QTRY_COMPARE(page->countLoading(), quint64(0));

    const QStringList paths = m_app->server().requestedPaths();
    // The update needs the reference from the upload, and the refresh follows the update, so the
    // order is fixed.
    QCOMPARE(paths, (QStringList{kUploadPath, QpApiUser::kUpdateUserInfo.path(), QpApiUser::kGetUserInfo.path()}));
    const QpRecordedRequest sent = m_app->server().requests(kUploadPath).first();
    QCOMPARE(sent.method, u"POST"_s);
    // The upload names the image type in its query and carries no token header.
    QCOMPARE(sent.query, u"type=png"_s);
    QCOMPARE(sent.headers.value(u"content-type"_s), u"application/json"_s);
    QVERIFY(!sent.headers.contains(u"token"_s));
    // The 500 by 300 picture is first cut to its shorter side, 300 by 300, before it is scaled.
    const QImage uploaded = QImage::fromData(sent.body, "PNG");
    QCOMPARE(uploaded.size(), QSize(120, 120));   // 0.4 of the 300 x 300 square crop
    // The update body repeats every editable field of the current user, with the trimmed reference
    // set both as picture URL and as picture id.
    QP_COMPARE_JSON(m_app->server().requests(QpApiUser::kUpdateUserInfo.path()).first().bodyObject(),
                    (QJsonObject{{u"nickName"_s, u"小雨"_s}, {u"email"_s, u"lin@example.com"_s}, {u"fullName"_s, u"林晓雨"_s},
                                 {u"gender"_s, 3}, {u"birthday"_s, u"1990-01-01"_s}, {u"idType"_s, 1},
                                 {u"idNum"_s, u"310101199001010011"_s}, {u"headPhotoUrl"_s, u"/p/a.png"_s},
                                 {u"headPhotoId"_s, u"/p/a.png"_s}}));
    QCOMPARE(QpTestUi::lastToast(), u"设置成功"_s);
    // The session's picture comes from the get-user-info answer, which shows the refresh was
    // applied.
    QCOMPARE(QpSession::instance()->mineUser()->headPhotoUrl.toString(), u"/p/a.png"_s);
    QVERIFY(!QpHud::currentHud());
}

void TestMineUser::avatarFailures_data() {
    // Columns: upload status, upload body, whether the connection fails outright, update status,
    // whether the refresh fails, the requests the chain must send, the final toast and the stall
    // mode.
    QTest::addColumn<int>("http");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("transport");
    QTest::addColumn<int>("updateStatus");
    QTest::addColumn<bool>("refreshFails");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("stall");   // how the file server stalls the upload, or "cut": ends it midway
    const QStringList uploadOnly{kUploadPath};
    // A status other than 200 ends the chain at the upload with the failure toast.
    QTest::newRow("500") << 500 << QByteArray("/p/a.png") << false << 200 << false << uploadOnly << u"设置失败"_s
                         << QString();
    QTest::newRow("transport failure") << 200 << QByteArray() << true << 200 << false << uploadOnly << u"设置失败"_s
                                       << QString();
    // After trimming nothing is left, so there is no reference to send.
    QTest::newRow("empty reply") << 200 << QByteArray(" \n") << false << 200 << false << uploadOnly << u"设置失败"_s
                                 << QString();
    // Inner white space makes the reply unusable as a reference even though trimming removes the
    // outer blanks.
    QTest::newRow("white space inside") << 200 << QByteArray("a b") << false << 200 << false << uploadOnly
                                        << u"设置失败"_s << QString();
    // One character over the 1024 that photoReference accepts.
    QTest::newRow("1025 characters") << 200 << QByteArray(1025, 'p') << false << 200 << false << uploadOnly
                                     << u"设置失败"_s << QString();
    // Bytes that are not valid UTF-8 give no reference.
    QTest::newRow("invalid UTF-8") << 200 << QByteArray("/p/\xff\xfe.png") << false << 200 << false << uploadOnly
                                   << u"设置失败"_s << QString();
    // The update answers 301, so no refresh is sent and the picture does not change.
    QTest::newRow("update refused") << 200 << QByteArray("/p/a.png") << false << 301 << false
                                    << QStringList{kUploadPath, QpApiUser::kUpdateUserInfo.path()} << u"设置失败"_s
                                    << QString();
    // The update is accepted but the refresh fails; the toast is the update-failure one rather
    // than the setting one.
    QTest::newRow("refresh fails") << 200 << QByteArray("/p/a.png") << false << 200 << true
                                   << QStringList{kUploadPath, QpApiUser::kUpdateUserInfo.path(), QpApiUser::kGetUserInfo.path()}
                                   << u"更新失败"_s << QString();
    // The server holds the upload and never answers; only the client's deadline ends it.
    QTest::newRow("silent file server") << 200 << QByteArray("/p/a.png") << false << 200 << false << uploadOnly
                                        << u"设置失败"_s << u"silent"_s;
    QTest::newRow("trickling file server") << 200 << QByteArray("/p/a.png") << false << 200 << false << uploadOnly
                                           << u"设置失败"_s << u"trickle"_s;
    // The connection breaks inside the body, so the reply arrives incomplete.
    QTest::newRow("answer cut short") << 200 << QByteArray("/p/avatar-of-the-user.png") << false << 200 << false
                                      << uploadOnly << u"设置失败"_s << u"cut"_s;
}

void TestMineUser::avatarFailures() {
    QFETCH(int, http);
    QFETCH(QByteArray, reply);
    QFETCH(bool, transport);
    QFETCH(int, updateStatus);
    QFETCH(bool, refreshFails);
    QFETCH(QStringList, paths);
    QFETCH(QString, toast);
    QFETCH(QString, stall);
    become(userJson(), false);
    // A transport failure gives no HTTP answer at all, so status and body are not scripted.
    if (transport) {
        m_app->server().failTransport(kUploadPath);
    } else {
        QpScriptedAnswer upload;
        upload.httpStatus = http;
        upload.body = reply;
        upload.contentType = "text/plain";
        // Silent holds the answer back, trickle sends it slowly, and cut breaks the connection in
        // the body.
        upload.hold = stall == u"silent"_s;
        upload.trickle = stall == u"trickle"_s;
        if (stall == u"cut"_s) upload.connectionBreak = QpConnectionBreak::InBody;
        m_app->server().script(kUploadPath, upload);
    }
    m_app->server().answerStatus(QpApiUser::kUpdateUserInfo.path(), updateStatus);
    // Only the refresh fails; the update itself is answered with updateStatus.
    if (refreshFails) m_app->server().failTransport(QpApiUser::kGetUserInfo.path());
    QpMineUserViewController* page = openPage();
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // Hands the picture to the page as the picker would, skipping the sheet.
    page->didFinishPicking(picture);
    // For stalled uploads this counts the upload alone, received but not yet answered.
    QVERIFY(m_app->waitForRequests(paths.size()));
    if (stall == u"silent"_s || stall == u"trickle"_s) {
        // The indicator blocks the window until the upload's deadline, a minute from its send, whatever
        // trickles in meanwhile.
        m_app->advance(30000);
        if (stall == u"trickle"_s) QCOMPARE(m_app->server().trickle(), 1);
        // 30000 plus 29999 makes 59999 ms, one short of the deadline, so loading is still shown;
        // the last millisecond reaches 60000 and ends it.
        m_app->advance(29999);
        QCOMPARE(page->countLoading(), quint64(1));
        m_app->advance(1);
    }
    QVERIFY(m_app->waitForIdle());
    QTRY_COMPARE(page->countLoading(), quint64(0));
    // The chain's requests (the home page below asks for its own as the clock moves on).
    QStringList chain = m_app->server().requestedPaths();
    // Keeps only the three chain paths and drops everything else.
    chain.removeIf([](const QString& path) {
        return path != kUploadPath && path != QpApiUser::kUpdateUserInfo.path() && path != QpApiUser::kGetUserInfo.path();
    });
    QCOMPARE(chain, paths);
    QCOMPARE(QpTestUi::lastToast(), toast);
    // In every case the session keeps the old picture.
    QCOMPARE(QpSession::instance()->mineUser()->headPhotoUrl.toString(), u"/p/old.png"_s);
    QVERIFY(!QpHud::currentHud());
}

void TestMineUser::avatarCancelAndNoCamera() {
    become(userJson(), false);
    // A picker that returns nothing for every source behaves like a chooser the user closed.
    QpPhotoPicker::setPickerForTesting([](QpPhotoPicker::Source) -> std::optional<QImage> { return std::nullopt; });
    // With no camera, choosing to take a photo only shows the no-camera toast.
    QpCaptureDevice::setAvailableForTesting(false);
    QpMineUserViewController* page = openPage();
    page->chooseAvatar();
    QVERIFY(QpTestUi::pressAlertButton(u"拍照"_s));
    QCOMPARE(QpTestUi::lastToast(), u"没有摄像头或摄像头不可用"_s);
    page->chooseAvatar();
    QVERIFY(QpTestUi::pressAlertButton(u"我的相册"_s));   // the user cancels the chooser
    // Moves the clock so anything scheduled after the cancel has run before the requests are
    // checked.
    m_app->advance(1000);
    page->chooseAvatar();
    QVERIFY(QpTestUi::pressAlertButton(u"取消"_s));
    m_app->advance(1000);
    // None of the three ways out sends an upload or an update, and no loading stays counted.
    QVERIFY(m_app->server().requests(kUploadPath).isEmpty());
    QVERIFY(m_app->server().requests(QpApiUser::kUpdateUserInfo.path()).isEmpty());
    QCOMPARE(page->countLoading(), quint64(0));
}

void TestMineUser::photoReference_data() {
    // photoReference turns an upload status and body into a picture reference, or into none.
    QTest::addColumn<int>("http");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("reference");
    // Leading and trailing spaces, tabs and line breaks are trimmed away.
    QTest::newRow("trimmed") << 200 << QByteArray(" \t/p/a.png\r\n") << u"/p/a.png"_s;
    // 1024 characters is the longest accepted; one more gives none.
    QTest::newRow("1024 characters") << 200 << QByteArray(1024, 'x') << QString(1024, u'x');
    QTest::newRow("1025 characters") << 200 << QByteArray(1025, 'x') << QString();
    // A control character inside the reference rejects it.
    QTest::newRow("control character") << 200 << QByteArray("/p/\x01.png") << QString();
    // Status 201 gives no reference even with a valid body.
    QTest::newRow("status 201") << 201 << QByteArray("/p/a.png") << QString();
}

void TestMineUser::photoReference() {
    QFETCH(int, http);
    QFETCH(QByteArray, body);
    QFETCH(QString, reference);
    const std::optional<QString> answer = QpPhotoUploader::photoReference(http, body);
    QCOMPARE(answer.value_or(QString()), reference);
    // Every accepted case here has non-empty text, so an empty expected reference means none, and
    // presence and text are checked together.
    QCOMPARE(answer.has_value(), !reference.isEmpty());
}

// --- The field editor ---

void TestMineUser::editor_data() {
    QTest::addColumn<int>("configType");
    QTest::addColumn<QStringList>("typed");   // title=text
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QJsonObject>("changes");   // keys of the update body that differ from the user's
    QTest::addColumn<QString>("title");
    // Blank or empty input gives the prompt toast and sends nothing; the editor stays on top.
    QTest::newRow("e-mail of blanks") << 2 << QStringList{u"新邮箱=   "_s} << u"请输入内容"_s << QJsonObject() << u"修改邮箱"_s;
    // The e-mail is not checked for an at sign: it is sent as typed.
    QTest::newRow("e-mail without @") << 2 << QStringList{u"新邮箱=zz.example"_s} << u"修改成功"_s
                                      << QJsonObject{{u"email"_s, u"zz.example"_s}} << u"修改邮箱"_s;
    QTest::newRow("document, empty number") << 4 << QStringList{u"证件号码="_s} << u"请输入内容"_s << QJsonObject()
                                            << u"修改证件"_s;
    // Spaces around the number are trimmed before it is sent.
    QTest::newRow("document number") << 4 << QStringList{u"证件号码= E1234567 "_s} << u"修改成功"_s
                                     << QJsonObject{{u"idNum"_s, u"E1234567"_s}} << u"修改证件"_s;
    QTest::newRow("name of blanks") << 5 << QStringList{u"新姓名= "_s} << u"请输入内容"_s << QJsonObject() << u"修改姓名"_s;
    QTest::newRow("name") << 5 << QStringList{u"新姓名=林小雨"_s} << u"修改成功"_s
                          << QJsonObject{{u"fullName"_s, u"林小雨"_s}} << u"修改姓名"_s;
    // Gender takes no typing: tapping the first row selects value 2 and sends it without the
    // submit button.
    QTest::newRow("gender tap") << 3 << QStringList{} << u"修改成功"_s << QJsonObject{{u"gender"_s, 2}} << u"修改性别"_s;
}

void TestMineUser::editor() {
    QFETCH(int, configType);
    QFETCH(QStringList, typed);
    QFETCH(QString, toast);
    QFETCH(QJsonObject, changes);
    QFETCH(QString, title);
    become(userJson(), false);
    m_app->server().answerStatus(QpApiUser::kUpdateUserInfo.path(), 200);
    // The page goes under the editor so that a successful save pops back to it, which the end of
    // the test checks.
    QpPushScreen(m_frame->getNavigationController(), QpScreens::MineUser, {}, false);
    QpMineConfigViewController* editor = openEditor(configType);
    QVERIFY(editor);
    QCOMPARE(editor->title(), title);
    QpTableView* table = editor->ibTableView();
    for (const QString& entry : typed) {
        // Splits at the first equals sign, so the typed text may itself contain one.
        const qsizetype eq = entry.indexOf(u'=');
        type(table, entry.left(eq), entry.mid(eq + 1));
    }
    if (configType == 3) {
        // The group starts on the user's gender, 3.
        QCOMPARE(QpTableLayout::getCellGroupValueWithTitle(table, u"性别"_s).toInteger(), 3);   // the user's
        QpTableLayout::of(table)->didSelectRowAtIndexPath(table, {0, 0});   // "男"
    } else {
        QTest::mouseClick(editor->findChild<QpButton*>(u"submitButton"_s), Qt::LeftButton);
    }
    // The expected changes double as the sent flag: an empty set means the editor must refuse to
    // send.
    const bool sent = !changes.isEmpty();
    if (sent) QVERIFY(m_app->waitForRequests(1, QpApiUser::kUpdateUserInfo.path()));
    QVERIFY(m_app->waitForIdle());
    // Lets the toast and the pop that follow the answer finish.
    m_app->advance(1000);
    QCOMPARE(QpTestUi::lastToast(), toast);
    const auto requests = m_app->server().requests(QpApiUser::kUpdateUserInfo.path());
    QCOMPARE(requests.size(), sent ? 1 : 0);
    if (!sent) {
        QCOMPARE(topName(m_frame), u"QpMineConfigViewController"_s);
        return;
    }
    // Baseline body from the default user; each expected change then overwrites its key, so the
    // name row changes only fullName.
    QJsonObject expected{{u"nickName"_s, u"小雨"_s}, {u"email"_s, u"lin@example.com"_s}, {u"fullName"_s, u"林晓雨"_s},
                         {u"gender"_s, 3}, {u"birthday"_s, u"1990-01-01"_s}, {u"idType"_s, 1},
                         {u"idNum"_s, u"310101199001010011"_s}, {u"headPhotoUrl"_s, u""_s}, {u"headPhotoId"_s, u"old-id"_s}};
    for (auto it = changes.begin(); it != changes.end(); ++it) expected.insert(it.key(), it.value());
    QP_COMPARE_JSON(requests.first().bodyObject(), expected);
    // Written back and popped: the page shows the new value.
    const QpModelUser& user = *QpSession::instance()->mineUser();
    // The session's user takes the new values from the body, while its picture URL stays the old
    // one.
    QCOMPARE(user.email.toString(), expected[u"email"_s].toString());
    QCOMPARE(user.fullName.toString(), expected[u"fullName"_s].toString());
    QCOMPARE(user.gender, expected[u"gender"_s].toInteger());
    QCOMPARE(user.idNum.toString(), expected[u"idNum"_s].toString());
    QCOMPARE(user.headPhotoUrl.toString(), u"/p/old.png"_s);
    QCOMPARE(topName(m_frame), u"QpMineUserViewController"_s);
}

// The two phone steps: the old number confirmed, then the new number with its code; afterwards the
// stored user name is the new number and the password is kept.
void TestMineUser::phoneSteps() {
    become(userJson(), false);
    // Both step requests and the code request are answered with 200.
    m_app->server().answerStatus(QpApiUser::kVerifyOldPhoneNo.path(), 200);
    m_app->server().answerStatus(QpApiUser::kChangePhoneNo.path(), 200);
    m_app->server().answerStatus(QpApiUser::kGetVerifyCode.path(), 200);
    QpPushScreen(m_frame->getNavigationController(), QpScreens::MineUser, {}, false);
    QpMineConfigViewController* step1 = openEditor(0);
    QpTableView* table = step1->ibTableView();
    QpTableLayoutCell* phone = cellOf(table, u"手机号码"_s);
    // Step one shows the stored number read-only; the user can only ask for a code to it.
    QCOMPARE(phone->cInput()->text(), u"13800000000"_s);
    QVERIFY(phone->cInput()->isReadOnly());
    QCOMPARE(phone->cInput()->placeholderText(), u"请输入手机号码"_s);
    QCOMPARE(cellOf(table, u"验证码"_s)->cInput()->placeholderText(), u"请输入手机收到的验证码"_s);
    QCOMPARE(step1->findChild<QpButton*>(u"submitButton"_s)->title(), u"下一步"_s);
    // The code goes to the stored number.
    QTest::mouseClick(phone->cCheck(), Qt::LeftButton);
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kGetVerifyCode.path()));
    QVERIFY(m_app->waitForIdle());
    // Type 4 marks a code for the old number; step two asks with type 3 for the new one.
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiUser::kGetVerifyCode.path()).bodyObject(),
                    (QJsonObject{{u"phoneNo"_s, u"13800000000"_s}, {u"verifyCodeType"_s, 4}}));
    QCOMPARE(QpTestUi::lastToast(), u"验证码已发送到您的手机"_s);
    QVERIFY(!phone->cCheck()->isEnabled());   // the resend countdown
    m_app->server().clearRequests();
    // Codes of three and five digits are both refused without a request reaching the server; four
    // digits pass.
    for (const QString& code : {u"123"_s, u"12345"_s}) {
        type(table, u"验证码"_s, code);
        QTest::mouseClick(step1->findChild<QpButton*>(u"submitButton"_s), Qt::LeftButton);
        QCOMPARE(QpTestUi::lastToast(), u"请输入正确的验证码"_s);
    }
    QVERIFY(m_app->server().requests().isEmpty());
    type(table, u"验证码"_s, u"1234"_s);
    QTest::mouseClick(step1->findChild<QpButton*>(u"submitButton"_s), Qt::LeftButton);
    QVERIFY(m_app->waitForRequests(1));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(1000);
    QP_COMPARE_JSON(m_app->server().requests(QpApiUser::kVerifyOldPhoneNo.path()).first().bodyObject(),
                    (QJsonObject{{u"oldPhoneNo"_s, u"13800000000"_s}, {u"verifyCode"_s, u"1234"_s}}));
    // Step 2 took step 1's place: back leads to the page.
    const QList<QpViewController*> stack = m_frame->getNavigationController()->viewControllers();
    // The screen just below the top is the page, so step one is no longer on the stack.
    QCOMPARE(stack.at(stack.size() - 2)->objectName(), u"QpMineUserViewController"_s);
    auto* step2 = qobject_cast<QpMineConfigViewController*>(stack.last());
    QVERIFY(step2);
    QCOMPARE(step2->configType(), 1);
    table = step2->ibTableView();
    // Step two starts with an empty phone field.
    QCOMPARE(cellOf(table, u"手机号码"_s)->cInput()->text(), QString());
    QCOMPARE(step2->findChild<QpButton*>(u"submitButton"_s)->title(), u"确定"_s);

    m_app->server().clearRequests();
    // Ten digits starting with 2 are refused both by the code button and by submit, with the same
    // toast.
    type(table, u"手机号码"_s, u"2390000000"_s);
    QTest::mouseClick(cellOf(table, u"手机号码"_s)->cCheck(), Qt::LeftButton);
    QCOMPARE(QpTestUi::lastToast(), u"请输入正确手机号码"_s);
    type(table, u"验证码"_s, u"1234"_s);
    QTest::mouseClick(step2->findChild<QpButton*>(u"submitButton"_s), Qt::LeftButton);
    QCOMPARE(QpTestUi::lastToast(), u"请输入正确手机号码"_s);
    type(table, u"手机号码"_s, u"13700000009"_s);
    QTest::mouseClick(cellOf(table, u"手机号码"_s)->cCheck(), Qt::LeftButton);
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kGetVerifyCode.path()));
    QVERIFY(m_app->waitForIdle());
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiUser::kGetVerifyCode.path()).bodyObject(),
                    (QJsonObject{{u"phoneNo"_s, u"13700000009"_s}, {u"verifyCodeType"_s, 3}}));
    QCOMPARE(QpTestUi::lastToast(), u"验证码已发送到您的手机"_s);
    m_app->server().clearRequests();
    type(table, u"验证码"_s, u"123"_s);
    QTest::mouseClick(step2->findChild<QpButton*>(u"submitButton"_s), Qt::LeftButton);
    // A wrong-length code in step two gives a different toast text from step one's.
    QCOMPARE(QpTestUi::lastToast(), u"请输入正确验证码"_s);
    QVERIFY(m_app->server().requests().isEmpty());

    type(table, u"验证码"_s, u"1234"_s);
    QTest::mouseClick(step2->findChild<QpButton*>(u"submitButton"_s), Qt::LeftButton);
    QVERIFY(m_app->waitForRequests(1));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(1000);
    // The change body joins the code, both numbers and the user's full name.
    QP_COMPARE_JSON(m_app->server().requests(QpApiUser::kChangePhoneNo.path()).first().bodyObject(),
                    (QJsonObject{{u"verifyCode"_s, u"1234"_s}, {u"oldPhoneNo"_s, u"13800000000"_s},
                                 {u"newPhoneNo"_s, u"13700000009"_s}, {u"fullName"_s, u"林晓雨"_s}}));
    QCOMPARE(QpTestUi::lastToast(), u"修改成功"_s);
    // The stored login name follows the new number and the password is untouched.
    QCOMPARE(QpUtility::getUserName(), u"13700000009"_s);
    QCOMPARE(QpUtility::getPassword(), u"demo1234"_s);
    QCOMPARE(QpSession::instance()->mineUser()->phoneNo.toString(), u"13700000009"_s);
    QCOMPARE(topName(m_frame), u"QpMineUserViewController"_s);
}

// The user leaves before the server's answer: what it accepted is still stored in the session and
// said, over the screen below, which stays.
void TestMineUser::leftBeforeAnswer_data() {
    QTest::addColumn<int>("configType");   // -1: a new picture on the page
    QTest::addColumn<QStringList>("typed");   // title=text
    // held is the path the server keeps unanswered until the screen is gone.
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("photo");
    QTest::addColumn<QString>("toast");
    // A phone change updates the stored user name as well as the session's number.
    QTest::newRow("new phone") << 1 << QStringList{u"手机号码=13700000009"_s, u"验证码=1234"_s}
                               << QpApiUser::kChangePhoneNo.path() << u"13700000009"_s << u"lin@example.com"_s
                               << u"/p/old.png"_s << u"修改成功"_s;
    QTest::newRow("e-mail") << 2 << QStringList{u"新邮箱=new@example.com"_s} << QpApiUser::kUpdateUserInfo.path()
                            << u"13800000000"_s << u"new@example.com"_s << u"/p/old.png"_s << u"修改成功"_s;
    // For the picture, the upload answers at once and the update is held; the refresh afterwards
    // brings the new picture.
    QTest::newRow("picture") << -1 << QStringList{} << QpApiUser::kUpdateUserInfo.path() << u"13800000000"_s
                             << u"lin@example.com"_s << u"/p/a.png"_s << u"设置成功"_s;
}

void TestMineUser::leftBeforeAnswer() {
    QFETCH(int, configType);
    QFETCH(QStringList, typed);
    QFETCH(QString, held);
    QFETCH(QString, userName);
    QFETCH(QString, email);
    QFETCH(QString, photo);
    QFETCH(QString, toast);
    become(userJson(), false);
    // The answer on this path is kept back until releaseHeld, then given with status 200.
    m_app->server().holdStatus(held, 200);
    QpScriptedAnswer upload;
    upload.body = "/p/a.png";
    upload.contentType = "text/plain";
    m_app->server().script(kUploadPath, upload);
    m_app->server().answerStatus(QpApiUser::kGetUserInfo.path(), 200,
                                 {{u"user"_s, userJson({{u"headPhotoUrl"_s, u"/p/a.png"_s}, {u"headPhotoId"_s, u"/p/a.png"_s}})}});
    // QPointer turns null once the screen is destroyed, which shows the pop has finished.
    QPointer<QpBaseViewController> screen;
    QString below;
    if (configType < 0) {
        // Recorded before the page is pushed, since the page itself is what gets popped.
        below = topName(m_frame);
        QpMineUserViewController* page = openPage();
        screen = page;
        QImage picture(200, 200, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        page->didFinishPicking(picture);
    } else {
        QpPushScreen(m_frame->getNavigationController(), QpScreens::MineUser, {}, false);
        // Recorded after the page is pushed, so the page is what remains once the editor pops.
        below = topName(m_frame);
        QpMineConfigViewController* editor = openEditor(configType);
        screen = editor;
        for (const QString& entry : typed) {
            const qsizetype eq = entry.indexOf(u'=');
            type(editor->ibTableView(), entry.left(eq), entry.mid(eq + 1));
        }
        QTest::mouseClick(editor->findChild<QpButton*>(u"submitButton"_s), Qt::LeftButton);
    }
    QTRY_COMPARE(m_app->server().heldCount(), 1);
    // Pops the screen whose request is still pending, before any answer.
    m_frame->getNavigationController()->popViewController(false);
    QTRY_VERIFY(!screen);
    m_app->server().releaseHeld();
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(QpUtility::getUserName(), userName);
    QCOMPARE(QpUtility::getPassword(), u"demo1234"_s);
    const QpModelUser& user = *QpSession::instance()->mineUser();
    QCOMPARE(user.phoneNo.toString(), userName);
    QCOMPARE(user.email.toString(), email);
    QCOMPARE(user.headPhotoUrl.toString(), photo);
    QCOMPARE(QpTestUi::lastToast(), toast);
    // The screen below stays on top: the late answer pops nothing further.
    QCOMPARE(topName(m_frame), below);
    QVERIFY(!QpHud::currentHud());
}

void TestMineUser::agreement_data() {
    QTest::addColumn<int>("configType");
    QTest::addColumn<bool>("employee");
    QTest::addColumn<int>("sections");
    // Each of the six editor types gets a member and an employee row: members see two sections
    // except for gender, employees one.
    for (int t = 0; t <= 5; ++t) {
        QTest::addRow("type %d, member", t) << t << false << (t == 3 ? 1 : 2);
        QTest::addRow("type %d, employee", t) << t << true << 1;
    }
    // An unknown type builds no sections and takes the plain title.
    QTest::newRow("unknown type") << 9 << false << 0;
}

void TestMineUser::agreement() {
    QFETCH(int, configType);
    QFETCH(bool, employee);
    QFETCH(int, sections);
    become(userJson(), employee);
    QpMineConfigViewController* editor = openEditor(configType);
    QpTableView* table = editor->ibTableView();
    QCOMPARE(QpTableLayout::of(table)->numberOfSectionsInTableView(table), sections);
    if (configType == 9) QCOMPARE(editor->title(), u"修改"_s);
}

// Run with QP_SCREEN_WIDTH=320 for the narrow screen.
void TestMineUser::screenshots() {
    // The employee user adds the company and position rows to the page shot.
    become(userJson(), true);
    QWidget* window = m_app->env().window();
    openPage();
    QpTestUi::screenshot(window, u"mine_user"_s);
    QP_VERIFY_SHOWN_TEXTS(window);
    // Each editor is pushed over the page, shot after a second of clock, then popped so the next
    // opens over the page again.
    for (int t = 0; t <= 5; ++t) {
        QpMineConfigViewController* editor = openEditor(t);
        QVERIFY(editor);
        m_app->advance(1000);
        QpTestUi::screenshot(window, u"mine_config_%1"_s.arg(t));
        QP_VERIFY_SHOWN_TEXTS(window);
        m_frame->getNavigationController()->popViewController(false);
    }
    // The member version of the name editor is shot separately, since members see one more section
    // there than employees.
    become(userJson(), false);
    openEditor(5);
    m_app->advance(1000);
    QpTestUi::screenshot(window, u"mine_config_5_member"_s);
    QP_VERIFY_SHOWN_TEXTS(window);
}

// QTEST_MAIN builds the application and runs every private slot of the class as a test.
QTEST_MAIN(TestMineUser)
#include "tst_mine_user.moc"
