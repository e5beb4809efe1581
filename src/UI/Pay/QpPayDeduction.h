#pragma once
#include "QpMoney.h"

#include <array>

// What the platform balances pay of an order or a merchant-voucher purchase, in cents, apart from any
// widget: the split of one pay sequence, and which of the three sequences a payment screen offers.
//
// Sequences: 0 merchant vouchers first, then welfare (company vouchers and points); 1 welfare first,
// then merchant vouchers; 2 the balances are not used and the payment provider takes everything.
namespace QpPayDeduction {

enum Sequence { MerchantFirst = 0, WelfareFirst = 1, ProviderOnly = 2 };

// The balances and bounds an order is paid against.
struct Input {
    QpMoney merchantVoucher;   // the wallet's merchant vouchers
    QpMoney welfare;           // the wallet's welfare total
    QpMoney minPay;            // the least the balances may pay of the order
    QpMoney maxPay;            // the most welfare may pay of the order (0: no welfare)
    QpMoney price;             // what is still to pay
};

struct Split {
    QpMoney merchant;
    QpMoney welfare;
    QpMoney total() const { return merchant + welfare; }
    friend bool operator==(const Split&, const Split&) = default;
};

// The first rule that applies:
// 1. vouchers and welfare together below the least payable: nothing;
// 2. no welfare allowed: for welfare first nothing, otherwise the vouchers up to the price;
// 3. vouchers first: the price from the vouchers when they cover it; otherwise all vouchers and the rest
//    from welfare, at most maxPay and at most the welfare held;
// 4. welfare first: welfare up to maxPay (not capped at the price: only sequence 0 is ever drawn), and
//    when that does not cover the price the rest from the vouchers, at most the vouchers held;
// 5. any other sequence: nothing.
Split calculate(const Input& input, int sequence);

// The state of an order's payment the options depend on.
struct Order {
    Input balances;
    bool purchase = false;        // a merchant-voucher purchase: only welfare pays, no bounds apply
    bool voucherService = false;  // service 4: merchant vouchers never pay
    bool drawnBefore = false;     // the balances were drawn for this order before
};

// The options worked out for a payment screen.
struct Options {
    QpMoney amount;                              // what the balances pay (shown and sent)
    std::array<bool, 3> available{true, true, true};
    int selected = -1;                           // the first available sequence, -1 for none
    bool collapseList = false;                   // the payment-type list folds away
    bool hideOptions = false;                    // the options area is hidden: the balances were drawn before
    bool payEnabled = false;
};
Options options(const Order& order);

// The amount shown and sent for a sequence: the deduction amount, nothing for the provider alone.
QpMoney shownAmount(const Options& options, int sequence);

// The business type of an order's payment parameters: 3 for the rest of an order whose deposit is
// paid (status 1 with bargain status 2), else 0.
int businessType(qint64 orderStatus, qint64 bargainStatus);

}  // namespace QpPayDeduction
