/*
 * Drives the mobile top-up page. Its merchant is always at a position in the merchant list's plain
 * `list`; the recent merchants are not used. Each appearance asks for the list, picks the first
 * merchant and, if it has an id, asks for its options and wallet. The form fills the phone and
 * name from the session's user. optionTapped validates the phone, name, balance and record, builds
 * a rechargeType 2 body and goes through refusesRecharge, the confirmation dialog and
 * sendRecharge, then asks for the merchant list again.
 */
#include "QpRechargeMobileViewController.h"

#include "QpApiWallet.h"
#include "QpFormTable.h"
#include "QpScreenRegistry.h"
#include "QpSession.h"
#include "QpTableLayout.h"
#include "QpTableView.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpRechargeMobileViewController, QpStoryboards::Recharge);

namespace {

QString text(const QString& key) { return QpUtility::NSlocalizedStingKey(key); }
QString phoneTitle() { return text(u"手机号"_s); }
QString nameTitle() { return text(u"姓名"_s); }

}  // namespace

QpRechargeMobileViewController::QpRechargeMobileViewController(QWidget* parent) : QpRechargeBaseViewController(parent) {
    setObjectName(QpScreens::RechargeMobile.nameString());
    // Index 0 is set before any list exists; merchant() still gives none until a list arrives.
    setIndexMerchant(0);
}

void QpRechargeMobileViewController::viewDidLoad() {
    QpRechargeBaseViewController::viewDidLoad();
    initTableView();
}

void QpRechargeMobileViewController::viewWillAppear(bool animated) {
    QpRechargeBaseViewController::viewWillAppear(animated);
    // Every appearance reloads and falls back to the first merchant.
    netGetMerchantList();
}

QpModelRef<QpMerchantModle> QpRechargeMobileViewController::merchant() const {
    if (!datasMerchantList() || indexMerchant() < 0) return {};
    // The position counts only into `list`; unlike the member page, recent merchants are not
    // counted first.
    return datasMerchantList()->list.value(indexMerchant());
}

void QpRechargeMobileViewController::netGetMerchantList() {
    QpRechargeBaseViewController::netGetMerchantList([this](const QpModelRef<QpModelMerchantListByRecharge>& merchants) {
        setMerchants(merchants);
        // An empty list gives -1, which makes optionTapped toast "请选择商户".
        setIndexMerchant(merchants->list.isEmpty() ? -1 : 0);
        const QpModelRef<QpMerchantModle> first = merchant();
        // For a merchant without an id, neither options nor wallet are asked for.
        if (!first || !first->merchantId.has()) return;
        netGetOptionList(first->merchantId.json());
        // The wallet is cleared before it is asked for again, so the balance check refuses taps
        // while it loads.
        clearWallet();
        netWalfear(first->merchantId.json());
    });
}

void QpRechargeMobileViewController::initTableView() {
    if (!ibTableView()) return;
    const QpModelRef<QpMerchantModle> shop = merchant();
    // The prompt needs both an option list and a merchant position.
    const QString prompt = datasOptionList() && indexMerchant() >= 0 ? datasOptionList()->prompt.toString() : QString();
    // The phone and name rows are filled from the signed-in user on each redraw.
    const QpModelUser& user = *QpSession::instance()->mineUser();
    const QpFormValue first = merchantSection(shop ? shop->name.toString() : u"请选择"_s,
                                              shop ? shop->icon.toString() : QString(), false, prompt);
    using QpFormTable::row;
    // The option grid shows exactly when an option list is loaded.
    showForm(first,
             {QpFormTable::phoneKeypad(row(2, QpFormValue::dictionary({{"title", phoneTitle()}, {"detail", u"请输入"_s},
                                                                       {"vString", QpSafeString(user.phoneNo.toString())}}))),
              row(2, QpFormValue::dictionary({{"title", nameTitle()}, {"detail", u"请输入"_s},
                                              {"vString", QpSafeString(user.fullName.toString())}}))},
             bool(datasOptionList()));
}

void QpRechargeMobileViewController::optionTapped(const QpModelRechargeOption& option) {
    const QpModelRef<QpMerchantModle> shop = merchant();
    // The checks run in order (merchant, phone format, name, balance, record), and the first that
    // fails gives its toast.
    if (indexMerchant() < 0 || !shop) {
        toast(u"请选择商户"_s);
        return;
    }
    const QString phone = QpTableLayout::getCellValueWithTitle(ibTableView(), phoneTitle()).toString();
    if (!QpIsValidMobileNumber(phone)) {
        toast(u"请输入正确手机号"_s);
        return;
    }
    const QString name = QpTableLayout::getCellValueWithTitle(ibTableView(), nameTitle()).toString();
    if (name.isEmpty()) {
        toast(u"请输入姓名"_s);
        return;
    }
    // Example: a sale price of 50 against a total of 30 is refused, and so is a wallet that has
    // not loaded.
    if (!datasWelFear() || !datasWelFear()->total.has() || option.salePrice.money() > datasWelFear()->total.money()) {
        toast(u"您的积分余额不足"_s);
        return;
    }
    if (!shop->merchantId.has() || !option.rechargeOptionId.has() || !option.price.has() || !option.salePrice.has()) {
        toast(u"无法完成充值"_s);
        return;
    }
    // A new id is made on every tap that gets this far, even if the recharge is then refused or
    // cancelled.
    m_uuid = QpUtility::uuid();
    const QJsonObject body{{u"merchantId"_s, shop->merchantId.json()},
                           {u"rechargeType"_s, 2},
                           {u"rechargeOptionId"_s, option.rechargeOptionId.json()},
                           {u"totalAmount"_s, option.price.json()},
                           {u"discountAmount"_s, option.salePrice.json()},
                           {u"memberPhoneNo"_s, phone},
                           {u"memberName"_s, name}};
    if (refusesRecharge(QpApiWallet::kRechargeForPhone, body)) return;   // it went out before and its outcome is unknown
    // The id is copied into the callback, so a later tap cannot change the one this dialog sends.
    const QString uuid = m_uuid;
    showConfirm({{u"实        付: "_s, option.salePrice.money().toString()},
                 {u"面        额: "_s, option.price.money().toString()},
                 {u"手机号码: "_s, phone},
                 {u"对方账号: "_s, shop->name.toString()},
                 {u"持  卡  人: "_s, name}},
                0, [this, uuid, body] {
                    // After success, the merchant list is asked for again, which selects the first
                    // merchant and asks for its options and wallet.
                    sendRecharge(QpApiWallet::kRechargeForPhone, uuid, body, 6, [this] { netGetMerchantList(); });
                });
}
