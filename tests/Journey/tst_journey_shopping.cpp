// The whole journey of a new user against the real sandbox, from the launch page as `bash scripts/run`
// shows it: the guide, the home page, signing in from the profile tab, the city, a merchant found by
// search, its store and a product, the cart, the confirmation with a new delivery address, paying
// part from the balance and the rest through the provider's cashier, the order paid in the order
// list, the wallet's lower balance, the message centre and signing out. Every step is done with
// taps, drags and keys, and checked by what the screen shows.
#include "AdView.h"
#include "QpHud.h"
#include "QpJourneyKit.h"
#include "QpPageControl.h"

using namespace Qt::StringLiterals;
using namespace QpJourney;

class TestJourneyShopping : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shoppingJourney();

private:
    Walk m_walk;
};

void TestJourneyShopping::shoppingJourney() {
    QString why;
    QVERIFY2(m_walk.start(&why), qPrintable(why));
    Walk& w = m_walk;

    // First launch: the guide, once.
    w.launch();
    SEES(u"立即体验"_s);
    SEES(u"福利 · 生活 · 支付"_s);
    w.shot(u"01-guide"_s);
    TAP(u"立即体验"_s);

    // The home page with its introduction over it, then the carousel and the menu.
    QVERIFY(w.waitUntil([&] { return w.frame() != nullptr; }));
    SEES(u"我知道了"_s);
    w.shot(u"02-home-introduction"_s);
    TAP(u"我知道了"_s);
    w.settle();
    SEES(u"全部商品"_s);
    SEES(u"今日推荐"_s);
    w.shot(u"03-home"_s);
    // The carousel follows a drag to the left: the next banner's dot lights up.
    {
        AdView* carousel = w.window()->findChild<AdView*>();
        QVERIFY(carousel && carousel->pageControl());
        carousel->setIsNeedCycleRoll(false);
        const int before = carousel->pageControl()->currentPage();
        const QRect r = Walk::visibleRect(carousel);
        w.drag(w.window(), r.center() + QPoint(120, 0), r.center() - QPoint(120, 0));
        w.settle();
        QCOMPARE(carousel->pageControl()->currentPage(), (before + 1) % carousel->imageLinkURL().size());
    }

    // Sign in from the profile tab.
    TAP(u"我的"_s);
    SEES(u"登录/注册"_s);
    TAP(u"登录/注册"_s);
    ON("QpLoginSiginViewController");
    w.typeInto(qobject_cast<QLineEdit*>(w.find(u"请输入手机号"_s)), u"13800000000"_s);
    w.typeInto(qobject_cast<QLineEdit*>(w.find(u"请输入密码"_s)), u"demo1234"_s);
    w.shot(u"04-sign-in"_s);
    QVERIFY(w.find(u"登录"_s));
    TAP(u"登录"_s);
    QVERIFY2(w.waitUntil([&] { return w.topName() != u"QpLoginSiginViewController"_s; }), qPrintable(w.screenText()));
    SEES_PART(u"福利总额"_s);
    w.shot(u"05-profile"_s);

    // The city: 北京市 shows its own home page, then back to 上海市.
    TAP(u"首页"_s);
    SEES(u"上海市"_s);
    TAP(u"上海市"_s);
    ON("QpCitySelectViewController");
    SEES(u"北京市"_s);
    w.shot(u"06-city"_s);
    TAP_ROW(u"北京市"_s);
    ON("MainPageViewController");
    SEES(u"北京市"_s);
    SEES(u"北京特惠"_s);
    TAP(u"北京市"_s);
    ON("QpCitySelectViewController");
    TAP_ROW(u"上海市"_s);
    ON("MainPageViewController");
    SEES(u"猜你喜欢"_s);

    // Search for a merchant: the search's category menu, 商户, the keyword and the return key.
    TAP(u"输入商品/门店/商户"_s);
    ON("QpHomeSearchViewController");
    TAP(u"商品"_s);
    TAP_ROW(u"商户"_s);
    SEES(u"商户"_s);
    {
        auto* field = qobject_cast<QLineEdit*>(w.find(u"输入关键字搜索"_s));
        QVERIFY(field);
        w.typeInto(field, u"惠民"_s);
        w.shot(u"07-search"_s);
        QTest::keyClick(field, Qt::Key_Return);
    }
    SEES(u"惠民超市"_s);
    w.shot(u"08-merchant-list"_s);
    TAP_ROW(u"惠民超市"_s);
    ON("QpMerchantDetailViewController");
    SEES(u"商户商品"_s);
    SEES(u"东北五常大米 5kg"_s);
    w.shot(u"09-merchant"_s);
    SEES(u"惠民超市"_s);
    SEES(u"商品：3"_s);

    // Its store, and back with a swipe from the left edge.
    TAP_ROW(u"惠民超市（七莘路店）"_s);
    ON("QpShopDetailViewController");
    SEES(u"上海市闵行区七莘路3000号"_s);
    SEES(u"买单"_s);
    w.shot(u"10-store"_s);
    w.backSwipe();
    ON("QpMerchantDetailViewController");

    // A product from the merchant's list, further down the page.
    {
        QWidget* page = w.top();
        w.dragUp(page, 300);
    }
    TAP_ROW(u"不粘炒锅 32cm"_s);
    ON("QpProductDetailViewController");
    SEES(u"加入购物车"_s);
    SEES(u"179.00"_s);
    w.shot(u"11-product"_s);

    // Eight of them into the cart; the cart's badge counts the new line.
    for (int i = 0; i < 7; ++i) TAP(u"+"_s);
    SEES(u"8"_s);
    TAP(u"加入购物车"_s);
    QVERIFY2(w.waitUntil([&] { return QpTestUi::lastToast() == u"添加成功"_s; }, 10), qPrintable(w.screenText()));
    w.app().advance(QpHud::kToastMs);   // the message goes
    SEES(u"5"_s);
    TAP(u"购物车"_s);
    ON("CartViewController");
    SEES(u"惠民超市"_s);
    SEES(u"不粘炒锅 32cm"_s);
    // The merchant's round select button, left of its name.
    {
        QWidget* name = nullptr;
        for (QWidget* candidate : w.findAll(u"惠民超市"_s))
            if (!name || Walk::visibleRect(candidate).top() < Walk::visibleRect(name).top()) name = candidate;
        QVERIFY(name);
        const QRect r = Walk::visibleRect(name);
        w.tapAt(w.window(), QPoint(18, r.center().y()));
        w.settle();
    }
    // The merchant's lines: the new eight and the milk already there.
    SEES(u"去结算(9件)"_s);
    SEES(u"合计:1491.90 不含运费"_s);
    w.shot(u"12-cart"_s);
    TAP(u"去结算(9件)"_s);
    ON("QpOrderConfirmViewController");
    SEES(u"实付款：1491.90"_s);
    w.shot(u"13-confirm"_s);

    // A new delivery address: the address chooser, its add button, the form and the region chooser.
    TAP_PART(u"漕溪北路398号"_s);
    ON("QpAddressChooseViewController");
    SEES_PART(u"漕溪北路398号"_s);
    w.shot(u"14-address-choose"_s);
    TAP(u"新增收货地址"_s);
    ON("QpAddNewAddressViewController");
    SEES(u"新增地址"_s);
    w.typeInto(qobject_cast<QLineEdit*>(w.find(u"请输入收货人姓名"_s)), u"王小明"_s);
    w.typeInto(qobject_cast<QLineEdit*>(w.find(u"请输入收货人手机号码"_s)), u"13811112222"_s);
    TAP(u"请选择省、市、区"_s);
    ON("QpCityChooseViewController");
    w.settle();
    w.shot(u"15-region"_s);
    TAP(u"选择省份"_s);
    TAP(u"浙江省"_s);
    TAP(u"选择城市"_s);
    TAP(u"杭州市"_s);
    TAP(u"选择区域"_s);
    TAP(u"西湖区"_s);
    ON("QpAddNewAddressViewController");
    SEES(u"浙江省/杭州市/西湖区"_s);
    w.typeInto(qobject_cast<QLineEdit*>(w.find(u"街道、楼牌号等"_s)), u"文三路90号"_s);
    w.typeInto(qobject_cast<QLineEdit*>(w.find(u"选填"_s)), u"310012"_s);
    TAP(u"家"_s);
    w.shot(u"16-address-form"_s);
    if (!w.find(u"保存"_s)) w.dragUp(w.top(), 250);
    TAP(u"保存"_s);
    ON("QpAddressChooseViewController");
    TAP_PART(u"文三路90号"_s);
    ON("QpOrderConfirmViewController");
    SEES(u"王小明"_s);
    SEES(u"浙江省杭州市西湖区 文三路90号 310012"_s);
    // Outside 上海市 the postage is 12.00.
    SEES(u"实付款：1503.90"_s);
    w.shot(u"18-confirm-new-address"_s);
    TAP(u"提交订单"_s);
    ON("QpNewPayViewController");

    // The balance pays 1176.30 of it, the provider's cashier the remaining 327.60 (goods and postage 1503.90).
    SEES(u"对方账户：惠民超市"_s);
    SEES(u"1503.90"_s);
    SEES(u"1176.30"_s);
    SEES(u"还需支付：327.60"_s);
    // The confirm button stands below the fold on a phone-sized window: the user drags the page up to it.
    w.dragUp(w.top(), 120);
    w.shot(u"19-pay"_s);
    TAP(u"确认支付"_s);
    SEES(u"确认付款"_s);
    SEES(u"¥ 327.60"_s);
    w.shot(u"20-cashier"_s);
    TAP(u"确认付款"_s);
    ON("QpCreateDeliveryCashOrder");
    SEES(u"支付成功"_s);
    SEES(u"支付总额：1503.90"_s);
    w.shot(u"21-result"_s);

    // The order list shows the order paid; its detail; back to the profile.
    TAP(u"查看订单"_s);
    ON("QpOrderListViewController");
    SEES(u"有机纯牛奶 250ml×12 等9件商品"_s);
    SEES(u"待发货"_s);
    {
        // The new order is first, paid and awaiting shipment.
        QWidget* title = w.find(u"有机纯牛奶 250ml×12 等9件商品"_s);
        QWidget* state = w.find(u"待发货"_s);
        QVERIFY(title && state);
        QVERIFY(Walk::visibleRect(state).top() < Walk::visibleRect(w.find(u"待付款"_s)).top());
        QVERIFY(Walk::visibleRect(title).top() < Walk::visibleRect(w.find(u"赣南脐橙 5斤装 等2件商品"_s)).top());
    }
    w.shot(u"22-orders"_s);
    TAP_ROW(u"有机纯牛奶 250ml×12 等9件商品"_s);
    ON("QpStandProductViewController");
    SEES(u"待发货"_s);
    SEES(u"浙江省杭州市西湖区 文三路90号 310012"_s);
    SEES_PART(u"付款时间："_s);
    SEES(u"X8"_s);
    w.shot(u"23-order-detail"_s);

    // Back to the tabs with back swipes; the wallet shows the lower balance: 1635.80 less the
    // 1176.30 paid from it.
    for (int i = 0; i < 12 && !w.find(u"我的"_s); ++i) {
        if (QWidget* cancel = w.find(u"取消"_s)) {
            w.tap(cancel);
            w.settle();
        } else {
            w.tapBack();
        }
    }
    TAP(u"我的"_s);
    SEES(u"福利总额: 459.50"_s);
    TAP(u"我的钱包"_s);
    ON("QpWalletMainViewController");
    SEES(u"459.50"_s);
    w.shot(u"24-wallet"_s);
    w.backSwipe();

    // The message centre.
    TAP(u"消息"_s);
    ON("QpMessageMainViewController");
    SEES(u"端午安康"_s);
    SEES(u"禾木咖啡夏日新品上市"_s);
    w.shot(u"25-messages"_s);
    w.backSwipe();

    // Sign out from the settings.
    TAP(u"设置"_s);
    ON("QpMineSettingViewController");
    if (!w.find(u"退出登录"_s)) w.dragUp(w.top(), 300);
    TAP(u"退出登录"_s);
    ON("QpMinePlaceViewController");
    SEES(u"登录/注册"_s);
    QVERIFY(!w.shows(u"福利总额: 459.50"_s));
    w.shot(u"26-signed-out"_s);
}

QTEST_MAIN(TestJourneyShopping)
#include "tst_journey_shopping.moc"
