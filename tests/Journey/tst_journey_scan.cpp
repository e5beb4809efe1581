// The quick pass of a new user against the real sandbox, from the launch page: signing in, the
// scanner reading a store's printed pay code from a picture (the picture source that stands in for
// the camera), an amount paid from the balance, the result page, and the store payment in the order
// list with its detail. Every step is done with taps and keys, and checked by what the screen shows.
#include "QpHud.h"
#include "QpJourneyKit.h"

using namespace Qt::StringLiterals;
using namespace QpJourney;

class TestJourneyScan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void quickPass();

private:
    Walk m_walk;
};

void TestJourneyScan::initTestCase() {
    // The store 禾木咖啡（新天地店）'s printed pay code, as the sandbox prints it.
    qputenv("QP_SCAN_IMAGE", QByteArray(QP_SOURCE_DIR "/tools/sandbox/fixtures/scan/01-PAY3008.png"));
}

void TestJourneyScan::quickPass() {
    QString why;
    QVERIFY2(m_walk.start(&why), qPrintable(why));
    Walk& w = m_walk;

    // Launch, the guide, the home page, and signing in from the profile tab.
    w.launch();
    TAP(u"立即体验"_s);
    TAP(u"我知道了"_s);
    w.settle();
    SEES(u"全部商品"_s);
    TAP(u"我的"_s);
    w.settle();
    TAP(u"登录/注册"_s);
    ON("QpLoginSiginViewController");
    w.typeInto(qobject_cast<QLineEdit*>(w.find(u"请输入手机号"_s)), u"13800000000"_s);
    w.typeInto(qobject_cast<QLineEdit*>(w.find(u"请输入密码"_s)), u"demo1234"_s);
    TAP(u"登录"_s);
    SEES(u"福利总额: 1635.80"_s);

    // The tab bar's centre button: the scanner reads the store's code and opens its amount page.
    {
        QWidget* bar = w.frame()->tabBar();
        const QRect r = Walk::visibleRect(bar);
        w.tapAt(w.window(), QPoint(r.center().x(), r.center().y()));
    }
    ON("ScanPayViewController");
    SEES(u"禾木咖啡（新天地店）"_s);
    SEES(u"会员折扣:全场9折"_s);
    w.typeInto(qobject_cast<QLineEdit*>(w.find(u"请输入付款金额"_s)), u"50"_s);
    SEES_PART(u"45.00"_s);
    w.shot(u"31-scan-amount"_s);
    TAP(u"45.00 立即支付"_s);
    ON("QpPayViewController");
    SEES(u"对方账户：禾木咖啡（新天地店）"_s);
    SEES(u"余额支付"_s);
    SEES(u"可用总额：1236.50"_s);
    w.shot(u"32-scan-pay"_s);
    TAP(u"确认支付"_s);
    ON("QpShopQuickOpResultViewController");
    SEES(u"闪付成功"_s);
    SEES(u"折后金额:45.00"_s);
    SEES(u"支付成功，本次消费已享会员9折"_s);
    w.shot(u"33-scan-result"_s);

    // The store payment is the first order, completed; its detail shows the store and what was paid.
    TAP(u"查看订单"_s);
    ON("QpOrderListViewController");
    SEES(u"禾木咖啡（新天地店）闪付"_s);
    {
        QWidget* title = w.find(u"禾木咖啡（新天地店）闪付"_s);
        QWidget* done = w.find(u"已完成"_s);
        QVERIFY(title && done);
        QVERIFY(Walk::visibleRect(title).top() < Walk::visibleRect(w.find(u"赣南脐橙 5斤装 等2件商品"_s)).top());
    }
    w.shot(u"34-scan-orders"_s);
    TAP_ROW(u"禾木咖啡（新天地店）闪付"_s);
    ON("QpOfflineProductViewController");
    SEES(u"已完成"_s);
    SEES(u"订单金额"_s);
    SEES(u"45.00"_s);
    SEES(u"上海市黄浦区马当路245号"_s);
    SEES(u"联系电话：021-53820007"_s);
    w.shot(u"35-scan-order-detail"_s);
}

QTEST_MAIN(TestJourneyScan)
#include "tst_journey_scan.moc"
