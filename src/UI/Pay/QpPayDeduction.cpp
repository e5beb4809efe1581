/*
 * Works out, from money values alone, what the merchant vouchers and welfare pay of an order under
 * each sequence, and from that which sequences a payment screen offers and preselects. options
 * takes its amount from calculate under MerchantFirst, then strikes sequences by the bounds, by
 * empty balances and by the voucher service, and selects the first one left.
 */
#include "QpPayDeduction.h"

#include <algorithm>

namespace QpPayDeduction {

Split calculate(const Input& in, int sequence) {
    const QpMoney zero;
    // Example: vouchers 30, welfare 20, minPay 60; together 50 is below 60, so the split is empty.
    if (in.merchantVoucher + in.welfare < in.minPay) return {};
    if (in.maxPay == zero) {
        if (sequence == WelfareFirst) return {};
        return {std::min(in.merchantVoucher, in.price), zero};
    }
    if (sequence == MerchantFirst) {
        if (in.merchantVoucher >= in.price) return {in.price, zero};
        QpMoney rest = in.price - in.merchantVoucher;
        // Example: price 1000 and vouchers 300 leave 700; maxPay 500 cuts it to 500, and welfare
        // 400 cuts it to 400, giving {300, 400}, with 300 left for the provider.
        if (rest > in.maxPay) rest = in.maxPay;
        if (rest > in.welfare) rest = in.welfare;
        return {in.merchantVoucher, rest};
    }
    if (sequence == WelfareFirst) {
        const QpMoney welfare = in.welfare > in.maxPay ? in.maxPay : in.welfare;
        if (welfare >= in.price) return {zero, welfare};
        QpMoney rest = in.price - welfare;
        if (rest > in.merchantVoucher) rest = in.merchantVoucher;
        return {rest, welfare};
    }
    return {};
}

Options options(const Order& order) {
    const Input& in = order.balances;
    Options out;
    if (order.purchase) {
        out.amount = std::min(in.welfare, in.price);
    } else {
        out.amount = calculate(in, MerchantFirst).total();
        // Equal nonzero bounds fix what the balances must pay, so the provider alone cannot be
        // offered; both zero means no welfare may pay.
        if (in.minPay == in.maxPay) {
            if (!in.minPay.isZero()) {
                out.available[ProviderOnly] = false;
                out.collapseList = true;
            } else {
                out.available[WelfareFirst] = false;
            }
        } else if (in.minPay > QpMoney()) {
            out.available[ProviderOnly] = false;
        }
        // When even the voucher-first amount cannot reach the minimum, no sequence is offered.
        if (out.amount < in.minPay) out.available = {false, false, false};
        if (order.drawnBefore) {
            out.hideOptions = true;
            out.payEnabled = true;
        }
    }
    // Merchant vouchers are struck for an empty voucher balance and for service 4, in purchases
    // too.
    if (in.merchantVoucher <= QpMoney() || order.voucherService) out.available[MerchantFirst] = false;
    if (in.welfare <= QpMoney()) out.available[WelfareFirst] = false;
    const auto first = std::find(out.available.begin(), out.available.end(), true);
    if (first != out.available.end()) {
        out.selected = int(first - out.available.begin());
        out.payEnabled = true;
        // The balances cover the whole price, so no payment type is needed.
        if (out.amount >= in.price) out.collapseList = true;
    } else {
        out.collapseList = true;
    }
    return out;
}

QpMoney shownAmount(const Options& options, int sequence) { return sequence == ProviderOnly ? QpMoney() : options.amount; }

int businessType(qint64 orderStatus, qint64 bargainStatus) { return orderStatus == 1 && bargainStatus == 2 ? 3 : 0; }

}  // namespace QpPayDeduction
