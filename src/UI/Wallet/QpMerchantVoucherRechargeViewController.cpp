/*
 * Builds the recharge page for one merchant's vouchers: a tappable merchant section, an option
 * grid with its notice, and a hidden section saying the merchant is closed to the user.
 * voucherItem has to be set before the screen appears. viewWillAppear then sends the merchant-info
 * and option-list requests, each behind a loading indicator, and makes a fresh uuid. The merchant
 * answer fills the logo and a two-style text and shows or hides the closed section. The option
 * answer fills the notice and the grid, whose rule and choice callbacks come back to
 * isOptionAvailable and tapOption, and a chosen option carries the voucher item and the uuid to
 * the payment screen.
 */
#include "QpMerchantVoucherRechargeViewController.h"

#include "QpApiMerchant.h"
#include "QpApiWallet.h"
#include "QpButton.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpNetworking.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpRechargeOptionGrid.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpUtility.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpMerchantVoucherRechargeViewController, QpStoryboards::MerchantVoucher);

namespace {

constexpr int kLogoSize = 60;
// Passed to the payment screen as serviceFor.
constexpr int kServiceForVoucher = 4;

// A count as its number from 1 up, else "-".
QString countText(const QpValue& count) { return count.toLongLong() >= 1 ? QString::number(count.toLongLong()) : u"-"_s; }

}  // namespace

QpMerchantVoucherRechargeViewController::QpMerchantVoucherRechargeViewController(QWidget* parent)
    : QpBaseViewController(parent) {
    setObjectName(QpScreens::MerchantVoucherRecharge.nameString());
}

void QpMerchantVoucherRechargeViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    auto* page = new QpPage(this);

    // The merchant: logo and texts; a tap opens the merchant's page.
    QWidget* merchant = QpPage::tappableSection(page->column(), u"merchantSection"_s, [this] { actionToMerchant(); });
    auto* row = new QHBoxLayout;
    row->setSpacing(QpPalette::kMargin);
    m_infoImage = new QpImageView(merchant);
    m_infoImage->setObjectName(u"ibInfoImage"_s);
    m_infoImage->setFixedSize(kLogoSize, kLogoSize);
    // The logo ignores the mouse so that a tap on it reaches the section.
    m_infoImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Starts as the grey placeholder; handleMerchantInfo later sets the logo URL, with the same
    // placeholder.
    setImagePath(m_infoImage, QString(), u"ic_sh_gray"_s);
    row->addWidget(m_infoImage, 0, Qt::AlignTop);
    m_infoText = QpPage::label(merchant, QpPalette::kFontSmall, QpPalette::kTextGrey,
                               QpPage::LabelOptions(QpPage::Wraps) | QpPage::PassesTaps, u"ibInfoText"_s);
    row->addWidget(m_infoText, 1);
    row->addWidget(QpPage::chevron(merchant), 0, Qt::AlignVCenter);
    // The cast assumes the tappable section's own layout is a QVBoxLayout.
    qobject_cast<QVBoxLayout*>(merchant->layout())->addLayout(row);

    // The options and the notice; the cover lies over them when the merchant is not shown to the user.
    QWidget* options = QpPage::section(page->column(), u"optionSection"_s);
    auto* column = qobject_cast<QVBoxLayout*>(options->layout());
    m_grid = new QpRechargeOptionGrid(options);
    m_grid->setObjectName(u"ibCollection"_s);
    // The rule decides which options the grid enables; both callbacks capture this, and the grid
    // is a child of this page.
    m_grid->setRule([this](const QpModelRechargeOption& option) { return isOptionAvailable(option); });
    m_grid->setChoice([this](int index) { tapOption(index); });
    // Stays empty until the option list answers.
    m_grid->setOptions({});
    column->addWidget(m_grid);
    m_desc = QpPage::label(options, QpPalette::kFontBody, QpPalette::kTextGrey, QpPage::Wraps, u"ibDesc"_s);
    column->addWidget(m_desc);

    m_noRight = QpPage::section(page->column(), u"ibNoRight"_s);
    QpLabel* closed = QpPage::label(m_noRight, QpPalette::kFontBody, QpPalette::kTextGrey, QpPage::Wraps);
    closed->setText(u"该商户暂不对您开放"_s);
    closed->setAlignment(Qt::AlignHCenter);
    m_noRight->layout()->addWidget(closed);
    // Hidden until a merchant answer has display false.
    m_noRight->hide();
}

void QpMerchantVoucherRechargeViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    // No menu items here; the More code is still passed, but the handler leaves every event
    // unhandled.
    setNaviMoreItems({});
    setNavigationTitle(QpNaviTitle(u"充值"_s), QpNaviTitleStyle::Text, QpNaviBackItem(), QpNaviItems{QpNaviItemCode::Back},
                       QpNaviItems{QpNaviItemCode::More}, [](unsigned, int) { return false; });
    // Without an item carrying a merchant id nothing is requested, and the page keeps its
    // placeholders.
    if (m_voucherItem && m_voucherItem->merchantId.has()) {
        netGetMerchantInfo();
        netGetOptionList();
    }
    // A new uuid at each appearance, which tapOption stamps on the chosen option, so choosing
    // again after coming back from payment sends a different id.
    m_uuid = QpUtility::uuid();
}

void QpMerchantVoucherRechargeViewController::netGetMerchantInfo() {
    loadingShow();
    QpNetworking::instance()->POST(QpApiMerchant::kGetMerchantInfo, QJsonObject{{u"merchantId"_s, m_voucherItem->merchantId.toString()}},
        guarded([this](const QpModelRef<QpModelMerchantDetail>& detail, const QpError& error, const QpResponse& response) {
            loadingHide();
            // On failure the section keeps the placeholder logo and an empty text.
            if (error || response.handled()) return;
            handleMerchantInfo(*detail);
        }));
}

void QpMerchantVoucherRechargeViewController::handleMerchantInfo(const QpModelMerchantDetail& detail) {
    // A false display shows the closed section; the grid is left as it is.
    m_noRight->setVisible(!detail.display);
    const QpMerchantModle& merchant = *detail.merchant;
    // The merchant's name goes onto the voucher item, which later travels to the payment screen
    // inside the chosen option.
    m_voucherItem.edit().merchantName = merchant.name;
    setImagePath(m_infoImage, merchant.logoUrl.toString(), u"ic_sh_gray"_s);
    const QString name = merchant.name.toString() + u"\n"_s;
    const QString rest = merchant.fullName.toString() + u"\n"_s + merchant.label.toString() + u"\n"_s +
                         u"商品:%1        门店:%2"_s.arg(countText(merchant.productCount), countText(merchant.storeCount));
    // The first name.size() characters, the name and its newline, take the dark title style, and
    // the rest the small grey one.
    setLableString(m_infoText, name + rest, QpPalette::kTextDark, int(name.size()), QpPalette::font(QpPalette::kFontTitle),
                   QpPalette::kTextGrey, QpPalette::font(QpPalette::kFontSmall));
}

void QpMerchantVoucherRechargeViewController::netGetOptionList() {
    loadingShow();
    QpNetworking::instance()->POST(QpApiWallet::kGetRechargeOptions,
                                   QJsonObject{{u"merchantId"_s, m_voucherItem->merchantId.toString()}, {u"rechargeType"_s, 3}},
        guarded([this](const QpModelRef<QpModelRechargeOptionList>& options, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            // Stored before the grid gets the options, because the grid's rule callback reads
            // m_options for the limit.
            m_options = options;
            m_desc->setText(u"描述:%1"_s.arg(options->prompt.toString()));
            m_grid->setOptions(options->list);
        }));
}

bool QpMerchantVoucherRechargeViewController::isOptionAvailable(const QpModelRechargeOption& option) const {
    // For example, with a limit of 500, an option priced 500 is available and one priced 600 is
    // not.
    return option.price.money() <= m_options->maxRechargeMoney.money();
}

void QpMerchantVoucherRechargeViewController::tapOption(int index) {
    // An index out of range gives a null reference, which the next check turns into no action.
    QpModelRef<QpModelRechargeOption> option = m_options->list.value(index);
    if (!option || !isOptionAvailable(*option)) return;
    // The list's prompt goes onto the voucher item, and then the item and the uuid onto the
    // option, all before it is pushed.
    m_voucherItem.edit().prompt = m_options->prompt;
    QpModelRechargeOption& chosen = option.edit();
    chosen.voucherItem = m_voucherItem;
    chosen.uuid = QpText(m_uuid);
    // Pushed on this controller's own navigation controller, as a voucher purchase with the whole
    // option reference.
    QpPushScreen(navigationController(), QpScreens::NewPay,
                 {{u"serviceFor"_s, kServiceForVoucher}, {u"option"_s, QVariant::fromValue(option)}});
}

void QpMerchantVoucherRechargeViewController::actionToMerchant() {
    if (!m_voucherItem || !m_voucherItem->merchantId.has()) return;
    // toLongLong turns text that is not a number into 0.
    QpPushScreen(navigationController(), QpScreens::MerchantDetail,
                 {{u"merchantId"_s, m_voucherItem->merchantId.toString().toLongLong()}});
}
