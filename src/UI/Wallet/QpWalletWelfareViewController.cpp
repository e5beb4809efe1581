/*
 * Shows the user's points: a caption and the balance in large red type, then a tappable band that
 * opens the points history. The balance reads "0.00" until the wallet request answers. It is asked
 * for again on each appearance, so it is current after returning from the history or from a
 * transfer.
 */
#include "QpWalletWelfareViewController.h"

#include "QpApiWallet.h"
#include "QpButton.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpNetworking.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpWalletWelfareViewController, QpStoryboards::Wallet);

QpWalletWelfareViewController::QpWalletWelfareViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::WalletWelfare.nameString());
}

void QpWalletWelfareViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    auto* page = new QpPage(this);
    QWidget* balance = QpPage::section(page->column(), u"balanceSection"_s);
    auto* column = qobject_cast<QVBoxLayout*>(balance->layout());
    QpLabel* caption = QpPage::label(balance, QpPalette::kFontBody, QpPalette::kTextGrey, QpPage::Plain);
    caption->setText(u"可用积分"_s);
    caption->setAlignment(Qt::AlignHCenter);
    column->addWidget(caption);
    m_balance = QpPage::label(balance, QpPalette::kFontLargeTitle * 2, QpPalette::kBrandRed, QpPage::Bold,
                              u"ibWalfearLabel"_s);
    m_balance->setText(u"0.00"_s);
    m_balance->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_balance);

    // The band is a button laid out as a row. The title takes the spare width and the chevron sits
    // at the right edge. The title passes taps through to the band.
    m_history = QpPage::tappableBand(page->columnWidget(), u"historyRow"_s);
    auto* row = qobject_cast<QHBoxLayout*>(m_history->layout());
    QpLabel* title = QpPage::label(m_history, QpPalette::kFontCaption, QpPalette::kTextDark, QpPage::PassesTaps);
    title->setText(u"积分历史"_s);
    row->addWidget(title, 1);
    row->addWidget(QpPage::chevron(m_history));
    page->column()->addWidget(m_history);
    connect(m_history, &QpButton::clicked, this,
            [this] { QpPushScreen(navigationController(), QpScreens::WalletWelfareList); });
}

void QpWalletWelfareViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"我的积分"_s));
    netWallet();
}

void QpWalletWelfareViewController::netWallet() {
    loadingShow();
    QpNetworking::instance()->POST(QpApiWallet::kGetWallet, QJsonObject(),
        guarded([this](const QpModelRef<QpModelMyWallet>& wallet, const QpError& error, const QpResponse& response) {
            loadingHide();
            // On an error or an already handled answer, the balance last shown stays.
            if (error || response.handled()) return;
            m_balance->setText(wallet->integral.money().toString());
        }));
}
