/*
 * The wallet home page: a red header with the total above a grouped table of balance rows and
 * action rows. viewDidLoad builds the header and table and fills the rows from the wallet model
 * before any answer arrives. Each viewWillAppear posts kGetWallet; a successful answer stores the
 * wallet, updates the total and rebuilds the rows. A row tap maps the row's localized title back
 * to a screen id and pushes that screen on the navigation controller.
 */
#include "QpWalletMainViewController.h"

#include "QpApiWallet.h"
#include "QpFormTable.h"
#include "QpFormValue.h"
#include "QpLabel.h"
#include "QpNetworking.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpTableLayout.h"
#include "QpTableView.h"
#include "QpUtility.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpWalletMainViewController, QpStoryboards::Wallet);

namespace {

constexpr int kHeaderHeight = 110;

// The titles that are shown and the titles matched in didSelectRowAtIndexPath both go through this
// lookup, so the two always agree.
QString text(const QString& key) { return QpUtility::NSlocalizedStingKey(key); }

QpFormValue row(const QString& title, const QString& detail, const QString& image) {
    // Every row uses kind 0 and shows a disclosure indicator; the action rows pass an empty
    // detail.
    return QpFormTable::row(0, QpFormValue::dictionary({{"title", title}, {"detail", detail}, {"image", image}, {"indicator", true}}));
}

}  // namespace

QpWalletMainViewController::QpWalletMainViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::WalletMain.nameString());
}

void QpWalletMainViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The header: the wallet total in white on the brand's red.
    auto* header = new QWidget(this);
    header->setObjectName(u"walletHeader"_s);
    header->setFixedHeight(kHeaderHeight);
    QpPalette::fillBackground(header, QpPalette::kBrandRed);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(QpPalette::kMarginWide, 0, QpPalette::kMarginWide, 0);
    column->addStretch();
    QpLabel* caption = QpPage::label(header, QpPalette::kFontBody, QpPalette::kTextOnAccent, QpPage::Plain);
    caption->setText(u"总资产(元)"_s);
    column->addWidget(caption);
    // Twice the large title size; it reads "0.00" until the first wallet answer arrives.
    m_welfareLabel = QpPage::label(header, QpPalette::kFontLargeTitle * 2, QpPalette::kTextOnAccent, QpPage::Bold,
                                   u"ibWelfearLabel"_s);
    m_welfareLabel->setText(u"0.00"_s);
    column->addWidget(m_welfareLabel);
    column->addStretch();
    layout->addWidget(header);

    m_tableView = new QpTableView(QpTableView::Style::Grouped, this);
    m_tableView->setObjectName(u"ibTableView"_s);
    layout->addWidget(m_tableView, 1);
    // The layout delegate is set before initTableView, so the first rows are shown through this
    // controller.
    QpTableLayout::setLayoutDelegate(m_tableView, this);
    initTableView();
}

void QpWalletMainViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"我的钱包"_s));
    netWallet();
}

void QpWalletMainViewController::netWallet() {
    // A loading indicator is shown for each request and hidden on every answer, including errors.
    loadingShow();
    QpNetworking::instance()->POST(QpApiWallet::kGetWallet, QJsonObject(),
        guarded([this](const QpModelRef<QpModelMyWallet>& wallet, const QpError& error, const QpResponse& response) {
            loadingHide();
            // On an error, or a response already marked handled, the previous wallet, total and
            // rows stay as they were.
            if (error || response.handled()) return;
            m_dataWelfare = wallet;
            m_welfareLabel->setText(wallet->total.money().toString());
            initTableView();
        }));
}

void QpWalletMainViewController::initTableView() {
    // initTableView can be called before viewDidLoad has created the table; in that case it does
    // nothing.
    if (!m_tableView) return;
    const QpModelMyWallet& wallet = *m_dataWelfare;   // the empty wallet before the first answer
    const QpFormValue first = QpFormTable::section({
        row(text(u"积分"_s), wallet.integral.money().toString(), u"ic_qb_jf"_s),
        row(text(u"企业卡券"_s), wallet.companyVoucher.money().toString(), u"ic_qb_qykq"_s),
        row(text(u"商户卡券"_s), wallet.merchantVoucher.money().toString(), u"ic_qb_shkq"_s),
    });
    const QpFormValue second = QpFormTable::section({
        row(text(u"转充"_s), QString(), u"ic_qb_zc"_s),
        row(text(u"积分转送"_s), QString(), u"ic_qb_jfkazs"_s),
    });
    // The sections are replaced as a whole: balances first, then the two action rows, which have
    // no detail.
    QpFormTable::show(m_tableView, this, {first, second});
}

void QpWalletMainViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    const QString title = QpTableLayout::getCellTitleWithIndex(tableView, indexPath);
    // Built once; the keys are untranslated string-table keys, compared only after they pass
    // through text().
    static const QList<std::pair<QString, QpScreenId>> kRows = {
        {u"积分"_s, QpScreens::WalletWelfare},
        {u"企业卡券"_s, QpScreens::MainCompanyCard},
        {u"商户卡券"_s, QpScreens::MerchantVoucherList},
        {u"转充"_s, QpScreens::RechargeMain},
        {u"积分转送"_s, QpScreens::WalletTransferVerify},
    };
    for (const auto& [key, screen] : kRows) {
        // A title that matches none of the keys pushes nothing; a tap on the 转充 row, for example,
        // pushes RechargeMain.
        if (title != text(key)) continue;
        QpPushScreen(navigationController(), screen);
        return;
    }
}
