// Sharing a merchant, store, product or charity project to the messaging application: the share
// sheet made at launch, the web page sent per kind and target, and the alert when it cannot be sent.
#include "AppDelegate.h"
#include "QpAlertView.h"
#include "QpApplication.h"
#include "QpFrameWorkTestKit.h"
#include "QpMerchantModle.h"
#include "QpMessagingClient.h"
#include "QpModelCharityDetail.h"
#include "QpModelProductDetail.h"
#include "QpModelStoreDetail.h"
#include "QpModelUser.h"
#include "QpShareView.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QRegularExpression>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
using QpFrameWorkTestKit::LogLines;
// Builds a detail of the named kind, filled with the fields the share path reads. Any kind other
// than the four listed falls through to a user model, which otherObjectSendsNothing uses as an
// object that cannot be shared. The charity detail gets only a URL, because its title in
// sharePerKind_data is fixed text.
QpModelRef<QpModelBase> detailOfKind(const QString& kind) {
    if (kind == u"merchant") {
        QpMerchantModle merchant;
        merchant.name = u"禾木咖啡"_s;
        merchant.shareLink = u"https://share.kelmovindu.example/merchant/1007"_s;
        return QpModelRef<QpMerchantModle>(merchant);
    }
    if (kind == u"store") {
        QpModelStoreDetail store;
        store.store.edit().storeName = u"禾木咖啡（万象城店）"_s;
        store.shareLink = u"https://share.kelmovindu.example/store/3001"_s;
        return QpModelRef<QpModelStoreDetail>(store);
    }
    if (kind == u"product") {
        QpModelProductDetail product;
        product.product.edit().productName = u"手冲咖啡豆 250g"_s;
        product.shareLink = u"https://share.kelmovindu.example/product/5001"_s;
        return QpModelRef<QpModelProductDetail>(product);
    }
    if (kind == u"charity") {
        QpModelCharityDetail charity;
        charity.shareUrl = u"https://share.kelmovindu.example/charity/12"_s;
        return QpModelRef<QpModelCharityDetail>(charity);
    }
    QpModelUser user;
    user.nickName = u"小禾"_s;
    return QpModelRef<QpModelUser>(user);
}

// qobject_cast yields null when shareView() is not a QpShareView, and only
// launchMakesSheetAndRegisters checks for that before the pointer is used.
QpShareView* sheetOf(AppDelegate& delegate) { return qobject_cast<QpShareView*>(delegate.shareView()); }
}  // namespace

class TestShare : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The messaging client's sent requests and install setting are shared by all tests, so they
    // are reset before and after each one.
    void init() { QpMessagingClient::reset(); }
    void cleanup() { QpMessagingClient::reset(); }
    void launchMakesSheetAndRegisters();
    void sharePerKind_data();
    void sharePerKind();
    void otherObjectSendsNothing();
    void notInstalledShowsAlert();
    void cancelSendsNothing();
};

// After launch, the delegate owns a hidden share sheet that reports to the delegate itself. The
// messaging client has also been registered under the delegate's app id.
void TestShare::launchMakesSheetAndRegisters() {
    QpTestApp app;
    QVERIFY(app.delegate().didFinishLaunching({}));
    QpShareView* sheet = sheetOf(app.delegate());
    QVERIFY(sheet);
    QCOMPARE(sheet->delegate(), static_cast<QpActionSheetDelegate*>(&app.delegate()));
    QVERIFY(!sheet->isShown());
    const QString appId = QpMessagingClient::registeredAppId();
    QCOMPARE(appId, AppDelegate::messagingAppId());
    // The id must be exactly two ASCII letters followed by sixteen lowercase hex digits, eighteen
    // characters in all.
    QVERIFY(QRegularExpression(u"^[A-Za-z]{2}[0-9a-f]{16}$"_s).match(appId).hasMatch());
    // A second launch call keeps the one sheet.
    QVERIFY(app.delegate().didFinishLaunching({}));
    QCOMPARE(sheetOf(app.delegate()), sheet);
}

// index is the sheet target that is clicked, and the request's scene must equal it: 0 in the chat
// rows and 1 in the timeline rows. Each kind has its own fixed description, so both product rows
// expect the same text and differ only in scene.
void TestShare::sharePerKind_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("link");
    QTest::newRow("merchant to a chat") << u"merchant"_s << 0 << u"禾木咖啡"_s << u"我在岚禾悦享发现这个商户不错，强烈推荐。"_s
                                        << u"https://share.kelmovindu.example/merchant/1007"_s;
    QTest::newRow("store to the timeline") << u"store"_s << 1 << u"禾木咖啡（万象城店）"_s
                                           << u"我在岚禾悦享发现这个门店不错，有机会来看看。"_s
                                           << u"https://share.kelmovindu.example/store/3001"_s;
    QTest::newRow("product to the timeline") << u"product"_s << 1 << u"手冲咖啡豆 250g"_s
                                             << u"我在岚禾悦享发现这个商品不错，不妨来体验下。"_s
                                             << u"https://share.kelmovindu.example/product/5001"_s;
    QTest::newRow("product to a chat") << u"product"_s << 0 << u"手冲咖啡豆 250g"_s
                                       << u"我在岚禾悦享发现这个商品不错，不妨来体验下。"_s
                                       << u"https://share.kelmovindu.example/product/5001"_s;
    QTest::newRow("charity to a chat") << u"charity"_s << 0 << u"岚禾悦享邀您做公益"_s
                                       << u"我为这个公益项目发起筹款，为一个慈善而美好的世界，我们大家一起来。"_s
                                       << u"https://share.kelmovindu.example/charity/12"_s;
}

// Shows the sheet for one kind, clicks one target, then checks the single request that was sent
// and the logged reply.
void TestShare::sharePerKind() {
    QFETCH(QString, kind);
    QFETCH(int, index);
    QFETCH(QString, title);
    QFETCH(QString, description);
    QFETCH(QString, link);
    QpTestApp app;
    // Only this test sets the application delegate, and it is also the only test that waits for
    // the messaging reply and checks the logged result.
    QpApplication::setDelegate(&app.delegate());
    QVERIFY(app.delegate().didFinishLaunching({}));
    LogLines log;

    app.delegate().shareInfo(detailOfKind(kind));
    QpShareView* sheet = sheetOf(app.delegate());
    QVERIFY(sheet->isShown());
    // The screenshot is taken only once, in the merchant row, while the panel is still open.
    if (kind == u"merchant") QpTestUi::screenshot(app.env().window(), u"payret-share-panel"_s);
    // Picking a target must hide the sheet and send exactly one request.
    QTest::mouseClick(sheet->target(index), Qt::LeftButton);
    QVERIFY(!sheet->isShown());

    const QList<QpMessagingSendRequest> sent = QpMessagingClient::sentRequests();
    QCOMPARE(sent.size(), 1);
    const QpMessagingSendRequest& request = sent.first();
    // bText false means the request is a web-page message carrying a title, description, link and
    // thumbnail, not plain text.
    QVERIFY(!request.bText);
    QCOMPARE(request.scene, index);
    QCOMPARE(request.message.title, title);
    QCOMPARE(request.message.description, description);
    QCOMPARE(request.message.webpageUrl, link);
    QVERIFY(!request.message.thumbnail.isNull());
    QVERIFY(QpTestUi::topAlert() == nullptr);
    // The messaging application answers through its URL; the response is logged.
    app.advance(0);
    QVERIFY2(log.contains(u"发送媒体消息结果 errcode:0"_s), qPrintable(log.lines.join('\n')));
}

void TestShare::otherObjectSendsNothing() {
    QpTestApp app;
    QVERIFY(app.delegate().didFinishLaunching({}));
    // A user model is none of the four shareable kinds. Tapping a target then sends nothing and
    // raises no alert.
    app.delegate().shareInfo(detailOfKind(u"user"_s));
    QTest::mouseClick(sheetOf(app.delegate())->target(1), Qt::LeftButton);
    QVERIFY(QpMessagingClient::sentRequests().isEmpty());
    QVERIFY(QpTestUi::topAlert() == nullptr);
}

void TestShare::notInstalledShowsAlert() {
    QpTestApp app;
    QVERIFY(app.delegate().didFinishLaunching({}));
    // Turning the install setting off before the click leads the delegate to log a line and show a
    // one-button alert instead of sending.
    QpMessagingClient::setInstalled(false);
    LogLines log;
    app.delegate().shareInfo(detailOfKind(u"charity"_s));
    QTest::mouseClick(sheetOf(app.delegate())->target(0), Qt::LeftButton);
    QVERIFY(QpMessagingClient::sentRequests().isEmpty());
    QVERIFY(log.contains(u"非安装微信"_s));
    QpAlertView* alert = QpTestUi::topAlert();
    QVERIFY(alert);
    QCOMPARE(alert->title(), u"无法分享"_s);
    QCOMPARE(alert->message(), u"请安装微信客户端进行分享。"_s);
    QCOMPARE(alert->buttonTitles(), QStringList{u"确定"_s});
    QpTestUi::screenshot(app.env().window(), u"payret-share-failed"_s);
    QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    // Flushes deferred deletions so that the alert closed by the button press is destroyed before
    // topAlert is checked again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QpTestUi::topAlert() == nullptr);
    // Closing the alert does not retry the send.
    QVERIFY(QpMessagingClient::sentRequests().isEmpty());
}

// Cancel hides the sheet without sending anything.
void TestShare::cancelSendsNothing() {
    QpTestApp app;
    QVERIFY(app.delegate().didFinishLaunching({}));
    app.delegate().shareInfo(detailOfKind(u"product"_s));
    QpShareView* sheet = sheetOf(app.delegate());
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    QVERIFY(!sheet->isShown());
    QVERIFY(QpMessagingClient::sentRequests().isEmpty());
    // The kept detail stays until the next share.
    QVERIFY(app.delegate().shareInfo().as<QpModelProductDetail>());
}

QTEST_MAIN(TestShare)
#include "tst_share.moc"
