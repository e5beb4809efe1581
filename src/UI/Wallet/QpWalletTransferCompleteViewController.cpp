/*
 * Shows the end of a points transfer: a red title, a grey tip and a "完成" button, all in one page
 * section. While the page is shown, the bar has no back item, only the more menu with the way
 * home, and back swipe is off. Back swipe returns to standard once the page is gone. The button
 * pops the navigation stack to the lowest wallet or points page above the root.
 */
#include "QpWalletTransferCompleteViewController.h"

#include "QpButton.h"
#include "QpLabel.h"
#include "QpNavigationController.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpWalletTransferCompleteViewController, QpStoryboards::Wallet);

QpWalletTransferCompleteViewController::QpWalletTransferCompleteViewController(QWidget* parent)
    : QpBaseViewController(parent) {
    setObjectName(QpScreens::WalletTransferComplete.nameString());
}

void QpWalletTransferCompleteViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    auto* page = new QpPage(this);
    QWidget* done = QpPage::section(page->column(), u"doneSection"_s);
    auto* column = qobject_cast<QVBoxLayout*>(done->layout());
    QpLabel* title = QpPage::label(done, QpPalette::kFontLargeTitle, QpPalette::kBrandRed, QpPage::Bold);
    title->setText(u"积分转送成功"_s);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    QpLabel* tip = QpPage::label(done, QpPalette::kFontBody, QpPalette::kTextGrey);
    tip->setText(u"积分已转入对方账户，可在积分历史中查看记录"_s);
    tip->setAlignment(Qt::AlignHCenter);
    column->addWidget(tip);
    m_close = QpPage::accentButton(done, u"完成"_s, u"closeButton"_s);
    column->addWidget(m_close);
    connect(m_close, &QpButton::clicked, this, [this] { actionClose(); });
}

void QpWalletTransferCompleteViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNaviMoreItems({QpNaviMoreCode::Home});
    setNavigationTitle(QpNaviTitle(u"转送成功"_s), QpNaviTitleStyle::Text, QpNaviBackItem(0), QpNaviItems::empty(),
                       QpNaviItems{QpNaviItemCode::More}, [](unsigned, int) { return false; });
    // Turned off here and set back in viewDidDisappear, so the pages shown after this one get the
    // standard swipe back again.
    setBackSwipe(QpBackSwipe::Off);
}

void QpWalletTransferCompleteViewController::viewDidDisappear(bool animated) {
    QpBaseViewController::viewDidDisappear(animated);
    setBackSwipe(QpBackSwipe::Standard);
}

void QpWalletTransferCompleteViewController::actionClose() {
    QpNavigationController* nav = navigationController();
    if (!nav) return;
    // From the top down to the second entry (the root is never a target): the lowest match wins.
    const QList<QpViewController*> stack = nav->viewControllers();
    QpViewController* target = nullptr;
    // Example: a stack of root, wallet, points, recipient step, submit step and this page gives
    // the wallet page at index 1. With no wallet or points page above the root, the loop finds
    // nothing and the tap does nothing.
    for (qsizetype i = stack.size() - 1; i >= 1; --i) {
        QpViewController* screen = stack.at(i);
        if (QpScreenHasName(screen, QpScreens::WalletMain) || QpScreenHasName(screen, QpScreens::WalletWelfare))
            target = screen;
    }
    if (target) nav->popToViewController(target, true);
}
