/*
 * Shows what a scanned product voucher gives and lets the user go on to claim it. viewDidLoad
 * builds the header, the info section, the detail web section and the claim button, which starts
 * disabled. Each appearance calls requestInfo until an answer has been kept. requestInfo posts the
 * voucher id and password, and the answer either fills the page and enables the button, or
 * replaces the page with the invalid, fail or re-trade page. pickClick hands the kept answer and
 * the QR detail to the claim page.
 */
#include "QpProductCouponDetailViewController.h"
#include "AdView.h"
#include "QpApiProductVoucher.h"
#include "QpButton.h"
#include "QpLabel.h"
#include "QpMoney.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpProductShowcase.h"
#include "QpAutoLayOutEx.h"
#include "QpScreen.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSession.h"
#include "QpTypedRequest.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpProductCouponDetailViewController, QpStoryboards::ProductCoupon);

QpProductCouponDetailViewController::QpProductCouponDetailViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::ProductCouponDetail.nameString());
}

void QpProductCouponDetailViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_page = new QpPage(this);
    QVBoxLayout* column = m_page->column();
    column->setContentsMargins(0, 0, 0, 0);
    m_headAdView = new QWidget(m_page->columnWidget());
    m_headAdView->setObjectName(u"headAdView"_s);
    // The header is three quarters of the screen width high, truncated by int(); a 390-wide screen
    // gives 292.
    m_headAdView->setFixedHeight(int(QpScreen::width() * 0.75));
    column->addWidget(m_headAdView);

    m_infoView = QpPage::section(column, u"infoView"_s);
    m_title = QpPage::label(m_infoView, QpPalette::kFontTitle, QpPalette::kTextDark, QpPage::Bold | QpPage::Wraps, u"titleLable"_s);
    m_subTitle = QpPage::label(m_infoView, QpPalette::kFontSmall, QpPalette::kTextGrey, QpPage::Wraps, u"subTitleLable"_s);
    auto* priceRow = new QHBoxLayout;
    m_price = QpPage::label(m_infoView, QpPalette::kFontPicker, QpPalette::kBrandRed, QpPage::Bold, u"priceLable"_s);
    m_amount = QpPage::label(m_infoView, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::Plain, u"amountLable"_s);
    m_amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    priceRow->addWidget(m_price);
    priceRow->addWidget(m_amount, 1);
    // The cast relies on the section's layout being a QVBoxLayout, so the title, subtitle and
    // price row stack in that order.
    auto* info = static_cast<QVBoxLayout*>(m_infoView->layout());
    info->addWidget(m_title);
    info->addWidget(m_subTitle);
    info->addLayout(priceRow);

    column->addSpacing(QpPalette::kMargin);
    m_webSection = new QpProductWebSection(m_page->columnWidget());
    column->addWidget(m_webSection);
    column->addStretch(1);

    m_page->bottomBar(QpPalette::kButtonRowHeight + 2 * QpPalette::kMargin);
    m_pickBtn = QpPage::accentButton(this, u"立即领取"_s, u"pickBtn"_s, QpPalette::kFontCaption);
    m_pickBtn->setFixedHeight(QpPalette::kButtonRowHeight);
    m_pickBtn->setTitleColor(QpPalette::kTextLight, QpButton::Disabled);
    m_page->bottomBarRow()->addWidget(m_pickBtn);
    // Only the success path of requestInfo enables it, so no claim can start before the voucher is
    // known to be usable.
    m_pickBtn->setEnabled(false);
    connect(m_pickBtn, &QpButton::clicked, this, [this] { pickClick(); });

    createAdView();   // the placeholder until the answer is there
}

void QpProductCouponDetailViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"详情"_s));
    setBackSwipe(QpBackSwipe::Standard);
    // Once an answer is kept it is never requested again, even when that answer led to a result
    // page.
    if (!m_getDateSuccess) requestInfo();
}

void QpProductCouponDetailViewController::requestInfo() {
    // Both the id and the password come from the voucher in the QR detail, so qrDetail must be set
    // before the page first appears.
    const QpModelProductVoucher& voucher = *m_qrDetail->productVoucher;
    // The password travels in the body only; nothing here logs it.
    const QJsonObject body{{u"productVoucherId"_s, voucher.productVoucherId.toString()},
                           {u"password"_s, voucher.password.toString()}};
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiProductVoucher::kGetProductVoucher, body,
        guarded([this](const QpModelRef<QpModelProductVoucherInfo>& info, const QpError& error, const QpResponse& response) {
            // Pairs with the loadingShow above on every outcome, including errors.
            loadingHide();
            if (error || response.handled()) return;   // the next appearance asks again
            // The answer is kept and the flag set before the checks, so an error answer or a used
            // voucher also stops later requests.
            m_productVoucherInfo = info;
            m_getDateSuccess = true;
            const QString code = m_qrDetail->productVoucher->productVoucherId.toString();
            if (info->error) {
                const qint64 type = info->error->type.toLongLong();
                // Only an error type present and equal to 1 or 2 gives the invalid page; type "2"
                // gives ProductTradeInvalid, while type 5 or no type gives ProductTradeFail.
                const bool invalid = info->error->type.has() && (type == 1 || type == 2);
                return replaceWith(invalid ? QpScreens::ProductTradeInvalid : QpScreens::ProductTradeFail,
                                   {{u"error"_s, QVariant::fromValue(info->error)}, {u"code"_s, code}});
            }
            // A voucher already used goes to the re-trade page with its product image, order id
            // and message.
            if (info->used) {
                const QpModelProductVoucherUsed& used = *info->used;
                return replaceWith(QpScreens::ProductReTrade, {{u"imageUrl"_s, used.productImageUrl.toString()},
                                                               {u"orderId"_s, used.orderId.toString()},
                                                               {u"message"_s, used.message.toString()}});
            }
            // Only an answer with neither an error nor a used part reaches this point.
            setupViews();
            m_pickBtn->setEnabled(true);
        }));
}

void QpProductCouponDetailViewController::replaceWith(const QpScreenId& page, const QVariantMap& inputs) {
    QpNavigationController* nav = navigationController();
    if (!nav) return;
    // On top, the page is swapped in place for the result page.
    if (nav->topViewController() == this) {
        QpReplaceTopScreen(nav, page, inputs, false);
        return;
    }
    // Covered meanwhile: this page leaves from where it is, the result page comes on top.
    QList<QpViewController*> screens = nav->viewControllers();
    // The list is read before the push, so it lacks the new page; the pushed top is then appended.
    // For example, [A, this, B] becomes [A, B, result], installed without animation.
    screens.removeAll(this);
    QpPushScreen(nav, page, inputs, false);
    screens.append(nav->topViewController());
    nav->setViewControllers(screens, false);
}

void QpProductCouponDetailViewController::setupViews() {
    createAdView();
    initProductView();
}

void QpProductCouponDetailViewController::createAdView() {
    // Deleting through an empty QPointer does nothing, so the first call is harmless; later calls
    // remove the previous carousel before a new one is built in the same header.
    delete m_scroller.data();
    m_scroller = QpProductShowcase::carousel(m_headAdView, m_productVoucherInfo->images);
}

void QpProductCouponDetailViewController::initProductView() {
    const QpModelProductVoucherInfo& info = *m_productVoucherInfo;
    const QpModelProduct& product = *info.product;
    m_title->setText(product.productName.toString());
    m_subTitle->setText(product.introduction.toString());
    m_price->setText(product.price.money().toString());
    m_amount->setText(u"X%1"_s.arg(info.amount.toLongLong()));
    // When load returns false, the web section is hidden through hideViewToCell.
    if (!m_webSection->load(product.detailUrl.toString())) hideViewToCell(m_webSection, m_infoView);
}

void QpProductCouponDetailViewController::pickClick() {
    QpSession* session = QpSession::instance();
    // With no session or a failed login check, the page stays as it is.
    if (!session || !session->checkLogined(true)) return;
    // The claim page gets this answer and the QR detail, so it can fill itself without a server
    // call of its own.
    QpPushScreen(navigationController(), QpScreens::ProductCoupon,
                 {{u"productVoucherInfo"_s, QVariant::fromValue(m_productVoucherInfo)}, {u"qrDetail"_s, QVariant::fromValue(m_qrDetail)}});
}
