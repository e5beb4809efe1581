// What the balances pay of an order, in cents: the split of each sequence, the options offered and the
// business type of the provider's payment parameters.
#include "QpPayDeduction.h"

#include <QtTest>

using namespace Qt::StringLiterals;
namespace D = QpPayDeduction;

namespace {
// Table amounts are written in yuan as decimals and turned into QpMoney through fromNumber, so
// each check compares money values and not raw doubles.
QpMoney yuan(double value) { return QpMoney::fromNumber(value); }
// The argument order (merchant, welfare, minPay, maxPay, price) matches the column order of both
// tables below, so a row's first five values map straight onto D::Input.
D::Input input(double merchant, double welfare, double minPay, double maxPay, double price) {
    return {yuan(merchant), yuan(welfare), yuan(minPay), yuan(maxPay), yuan(price)};
}
}  // namespace

// Declaring QpMoney as a metatype lets it travel inside a QVariant, as the result-page test does
// when it passes payMoney to a screen.
Q_DECLARE_METATYPE(QpMoney)

class TestPayDeduction : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void calculate_data();
    void calculate();
    void options_data();
    void options();
    void businessType_data();
    void businessType();
};

// Each row gives the balances, a sequence index and the expected voucher (merchant) and welfare
// parts of the split; sequence 0 takes vouchers first, sequence 1 takes welfare first.
void TestPayDeduction::calculate_data() {
    QTest::addColumn<double>("merchant");
    QTest::addColumn<double>("welfare");
    QTest::addColumn<double>("minPay");
    QTest::addColumn<double>("maxPay");
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("sequence");
    QTest::addColumn<double>("outMerchant");
    QTest::addColumn<double>("outWelfare");
    // Merchant 3 plus welfare 4 is 7, which is under minPay 10, so the split is zero on both
    // sides.
    QTest::newRow("below the least payable") << 3.0 << 4.0 << 10.0 << 50.0 << 100.0 << 0 << 0.0 << 0.0;
    QTest::newRow("no welfare allowed, vouchers first") << 30.0 << 50.0 << 0.0 << 0.0 << 100.0 << 0 << 30.0 << 0.0;
    QTest::newRow("no welfare allowed, welfare first") << 30.0 << 50.0 << 0.0 << 0.0 << 100.0 << 1 << 0.0 << 0.0;
    QTest::newRow("no welfare allowed, vouchers cover") << 130.0 << 50.0 << 0.0 << 0.0 << 100.0 << 2 << 100.0 << 0.0;
    QTest::newRow("vouchers cover the price") << 120.0 << 0.0 << 0.0 << 50.0 << 100.0 << 0 << 100.0 << 0.0;
    // Vouchers take 30, leaving 70, and welfare 50 is then cut to maxPay 20.
    QTest::newRow("vouchers then welfare capped by max") << 30.0 << 50.0 << 0.0 << 20.0 << 100.0 << 0 << 30.0 << 20.0;
    QTest::newRow("vouchers then welfare capped by welfare") << 30.0 << 10.0 << 0.0 << 80.0 << 100.0 << 0 << 30.0 << 10.0;
    // Vouchers take 30, leaving 70; welfare 100 and maxPay 100 are both cut to those 70.
    QTest::newRow("vouchers then the rest") << 30.0 << 100.0 << 0.0 << 100.0 << 100.0 << 0 << 30.0 << 70.0;
    // With welfare first, the 150 of welfare is not cut to the price of 100, because maxPay 200
    // allows it.
    QTest::newRow("welfare first, uncapped by the price") << 0.0 << 150.0 << 0.0 << 200.0 << 100.0 << 1 << 0.0 << 150.0;
    // Welfare 80 is capped at maxPay 20, and vouchers then pay the remaining 80 of the 100.
    QTest::newRow("welfare first capped by max, vouchers the rest") << 100.0 << 80.0 << 0.0 << 20.0 << 100.0 << 1 << 80.0 << 20.0;
    QTest::newRow("welfare first, vouchers short") << 10.0 << 20.0 << 0.0 << 50.0 << 100.0 << 1 << 10.0 << 20.0;
    QTest::newRow("provider only") << 100.0 << 100.0 << 0.0 << 100.0 << 100.0 << 2 << 0.0 << 0.0;
    // Vouchers take 0.01 of 33.34, leaving 33.33, so welfare 33.333 ends at exactly 33.33.
    QTest::newRow("cents") << 0.01 << 33.333 << 0.0 << 100.0 << 33.34 << 0 << 0.01 << 33.33;
}

void TestPayDeduction::calculate() {
    QFETCH(double, merchant);
    QFETCH(double, welfare);
    QFETCH(double, minPay);
    QFETCH(double, maxPay);
    QFETCH(double, price);
    QFETCH(int, sequence);
    QFETCH(double, outMerchant);
    QFETCH(double, outWelfare);
    // calculate takes the balances and a sequence index and returns a Split; only its merchant and
    // welfare parts are checked.
    const D::Split split = D::calculate(input(merchant, welfare, minPay, maxPay, price), sequence);
    QCOMPARE(split.merchant, yuan(outMerchant));
    QCOMPARE(split.welfare, yuan(outWelfare));
}

void TestPayDeduction::options_data() {
    QTest::addColumn<double>("merchant");
    QTest::addColumn<double>("welfare");
    QTest::addColumn<double>("minPay");
    QTest::addColumn<double>("maxPay");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("mode");   // "order", "voucher order" (service 4), "drawn", "purchase"
    QTest::addColumn<QString>("available");   // one letter per sequence: y or n
    QTest::addColumn<int>("selected");
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("collapse");
    QTest::addColumn<bool>("enabled");
    // When the balances cannot reach minPay, no sequence is offered, nothing is selected (-1), the
    // list collapses and paying is disabled.
    QTest::newRow("below min: nothing") << 3.0 << 4.0 << 10.0 << 50.0 << 100.0 << u"order"_s << u"nnn"_s << -1 << 0.0 << true << false;
    QTest::newRow("min = max = 0") << 30.0 << 50.0 << 0.0 << 0.0 << 100.0 << u"order"_s << u"yny"_s << 0 << 30.0 << false << true;
    // Amount 40 is merchant 30 plus welfare 50 capped at maxPay 10.
    QTest::newRow("min = max = 10") << 30.0 << 50.0 << 10.0 << 10.0 << 100.0 << u"order"_s << u"yyn"_s << 0 << 40.0 << true << true;
    // Amount 50 is merchant 30 plus welfare capped at maxPay 20.
    QTest::newRow("M30 W50 max 20 P100") << 30.0 << 50.0 << 0.0 << 20.0 << 100.0 << u"order"_s << u"yyy"_s << 0 << 50.0 << false << true;
    QTest::newRow("M120 W0 P100") << 120.0 << 0.0 << 0.0 << 50.0 << 100.0 << u"order"_s << u"yny"_s << 0 << 100.0 << true << true;
    QTest::newRow("min above 0, below max") << 30.0 << 50.0 << 5.0 << 50.0 << 100.0 << u"order"_s << u"yyn"_s << 0 << 80.0 << false << true;
    // In a voucher order the voucher-first sequence is off, so welfare first (index 1) is
    // selected: welfare 50 plus vouchers 30 gives 80.
    QTest::newRow("service 4") << 30.0 << 50.0 << 0.0 << 50.0 << 100.0 << u"voucher order"_s << u"nyy"_s << 1 << 80.0 << false << true;
    QTest::newRow("nothing held") << 0.0 << 0.0 << 0.0 << 50.0 << 100.0 << u"order"_s << u"nny"_s << 2 << 0.0 << false << true;
    // Unlike the first row, the same balances in drawn mode keep paying enabled; the options are
    // hidden instead.
    QTest::newRow("drawn before, no option") << 3.0 << 4.0 << 10.0 << 50.0 << 100.0 << u"drawn"_s << u"nnn"_s << -1 << 0.0 << true << true;
    QTest::newRow("purchase, welfare 30 of 50") << 0.0 << 30.0 << 0.0 << 0.0 << 50.0 << u"purchase"_s << u"nyy"_s << 1 << 30.0 << false << true;
    // Welfare 80 against a price of 50 gives an amount of 50 and a collapsed list.
    QTest::newRow("purchase, welfare 80 of 50") << 0.0 << 80.0 << 0.0 << 0.0 << 50.0 << u"purchase"_s << u"nyy"_s << 1 << 50.0 << true << true;
    QTest::newRow("purchase, no welfare") << 20.0 << 0.0 << 0.0 << 0.0 << 50.0 << u"purchase"_s << u"nny"_s << 2 << 0.0 << false << true;
}

void TestPayDeduction::options() {
    QFETCH(double, merchant);
    QFETCH(double, welfare);
    QFETCH(double, minPay);
    QFETCH(double, maxPay);
    QFETCH(double, price);
    QFETCH(QString, mode);
    QFETCH(QString, available);
    QFETCH(int, selected);
    QFETCH(double, amount);
    QFETCH(bool, collapse);
    QFETCH(bool, enabled);
    // The mode text is turned into Order flags; "purchase" sets both purchase and voucherService.
    D::Order order;
    order.balances = input(merchant, welfare, minPay, maxPay, price);
    order.purchase = mode == u"purchase";
    order.voucherService = mode == u"purchase" || mode == u"voucher order";
    order.drawnBefore = mode == u"drawn";
    const D::Options out = D::options(order);
    QString shown;
    // The available flags are written one letter per sequence, so they can be compared with the
    // table's y/n string.
    for (bool on : out.available) shown += on ? u'y' : u'n';
    QCOMPARE(shown, available);
    QCOMPARE(out.selected, selected);
    QCOMPARE(out.amount, yuan(amount));
    QCOMPARE(out.collapseList, collapse);
    QCOMPARE(out.payEnabled, enabled);
    // Options are hidden only in drawn mode, in every row.
    QCOMPARE(out.hideOptions, mode == u"drawn");
    // For ProviderOnly, shownAmount gives an empty QpMoney in every row.
    QCOMPARE(D::shownAmount(out, D::ProviderOnly), QpMoney());
}

void TestPayDeduction::businessType_data() {
    QTest::addColumn<int>("orderStatus");
    QTest::addColumn<int>("bargainStatus");
    QTest::addColumn<int>("type");
    // Only order status 1 together with bargain status 2 gives type 3; every other pair in the
    // table gives 0.
    QTest::newRow("awaiting payment, deposit paid") << 1 << 2 << 3;
    QTest::newRow("awaiting payment, no deposit") << 1 << 0 << 0;
    QTest::newRow("awaiting payment, deposit 3") << 1 << 3 << 0;
    QTest::newRow("another status, deposit 2") << 2 << 2 << 0;
    QTest::newRow("neither") << 0 << 0 << 0;
}

void TestPayDeduction::businessType() {
    QFETCH(int, orderStatus);
    QFETCH(int, bargainStatus);
    QFETCH(int, type);
    QCOMPARE(D::businessType(orderStatus, bargainStatus), type);
}

// The deduction logic needs no widgets, so the test runs without a GUI.
QTEST_GUILESS_MAIN(TestPayDeduction)
#include "tst_pay_deduction.moc"
