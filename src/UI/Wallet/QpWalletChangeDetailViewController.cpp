/*
 * Shows one wallet change, handed in through the item property, as an amount header above
 * captioned rows. viewDidLoad builds the page and fills it straight from the item in the same
 * pass. The item must therefore be set before the view loads, and a later setItem does not change
 * the labels. viewWillAppear sets the navigation bar using the title supplied by the subclass.
 */
#include "QpWalletChangeDetailViewController.h"
#include "QpAutoLayOutEx.h"
#include "QpLabel.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpUtility.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Each concrete page is registered with its own storyboard; the abstract base is not registered.
QP_REGISTER_SCREEN(QpCompanyCardHistoryDetailViewController, QpStoryboards::CompanyCard);
QP_REGISTER_SCREEN(QpMerchantVoucherHistoryDetailViewController, QpStoryboards::MerchantVoucher);

namespace {
constexpr qreal kFontAmount = 30;
}  // namespace

void QpWalletChangeDetailViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_page = new QpPage(this);
    QVBoxLayout* column = m_page->column();

    QWidget* amount = QpPage::section(column, u"moneyView"_s);
    m_money = QpPage::label(amount, kFontAmount, QpPalette::kTextDark, QpPage::Bold, u"moneyLable"_s);
    m_money->setTextAlignment(Qt::AlignCenter);
    amount->layout()->addWidget(m_money);

    QWidget* rows = QpPage::section(column, u"infoView"_s);
    m_company = QpPage::captionRow(rows, u"名称"_s);
    m_company->setObjectName(u"companyLable"_s);
    m_publisher = QpPage::captionRow(rows, u"发行方"_s);
    m_publisher->setObjectName(u"publishCompany"_s);
    // The caption row that holds the issuer label is kept so the whole row can be hidden, not just
    // its text.
    m_companyView = m_publisher->parentWidget();
    m_companyView->setObjectName(u"companyView"_s);
    m_type = QpPage::captionRow(rows, u"类型"_s);
    m_type->setObjectName(u"typeLable"_s);
    m_time = QpPage::captionRow(rows, u"时间"_s);
    m_time->setObjectName(u"timeLable"_s);
    m_mark = QpPage::captionRow(rows, u"备注"_s);
    m_mark->setObjectName(u"markLable"_s);
    m_mark->setWordWrap(true);
    column->addStretch(1);

    // The item is read only here, once, while the view loads.
    const QpWalletChangeItem& item = *m_item;
    m_money->setText(item.inoutMoney.money().toString());
    m_company->setText(item.voucherName.toString());
    const QString issuer = item.issuerName.toString();
    if (!QpIsBlank(issuer)) m_publisher->setText(issuer);
    else hideViewToCell(m_companyView, nullptr);
    m_type->setText(item.typeStr.toString());
    m_time->setText(item.ctime.toString());
    m_mark->setText(item.des.toString());
}

void QpWalletChangeDetailViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    // Back on the left and More on the right; the item handler returns false for every item and
    // index.
    setNavigationTitle(title(), QpNaviTitleStyle::Text, QpNaviBackItem(), {QpNaviItemCode::Back}, {QpNaviItemCode::More},
                       [](unsigned, int) { return false; });
}

QpCompanyCardHistoryDetailViewController::QpCompanyCardHistoryDetailViewController() {
    setObjectName(QpScreens::CompanyCardHistoryDetail.nameString());
}

QString QpCompanyCardHistoryDetailViewController::title() const { return u"企业券明细"_s; }

QpMerchantVoucherHistoryDetailViewController::QpMerchantVoucherHistoryDetailViewController() {
    setObjectName(QpScreens::MerchantVoucherHistoryDetail.nameString());
}

QString QpMerchantVoucherHistoryDetailViewController::title() const { return u"商户券明细"_s; }
