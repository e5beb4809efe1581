/*
 * Result screen shown after an account merge. viewDidLoad builds one page section: a bold centred
 * title, a tip whose four runs alternate the red account names with dark text, and an accent
 * return button that pops to the root. mainAccount and mergedAccount must be set before
 * viewDidLoad, because the tip is built from them only there. viewWillAppear sets a bar with no
 * back item and only the "more" menu.
 */
#include "QpMergeSuccessViewController.h"
#include "QpButton.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpNavigationController.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include "QpSession.h"
#include "QpUserSignin.h"
#include "QpViewLayer.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpMergeSuccessViewController, QpStoryboards::Mine);

QpMergeSuccessViewController::QpMergeSuccessViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::MergeSuccess.nameString());
}

void QpMergeSuccessViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    auto* page = new QpPage(this);
    QWidget* section = QpPage::section(page->column(), u"result"_s);
    // The cast takes the section's layout to be a vertical box.
    auto* column = static_cast<QVBoxLayout*>(section->layout());
    column->setSpacing(QpPalette::kMarginWide);

    QpLabel* title = QpPage::label(section, QpPalette::kFontTitle, QpPalette::kTextDark, QpPage::Bold);
    title->setText(u"账户合并成功"_s);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);

    m_tip = QpPage::label(section, QpPalette::kFontBody, QpPalette::kTextDark);
    m_tip->setObjectName(u"tip"_s);
    const QFont font = QpPalette::font(QpPalette::kFontBody);
    // The three lists are parallel, one entry per run: merged account, text, main account, text.
    setAttributedStrings(m_tip,
                         {m_mergedAccount, u"的交易记录，钱包，收藏，用户行为数据等信息已合并到"_s, m_mainAccount, u"账户上。"_s},
                         {QpPalette::kBrandRed, QpPalette::kTextDark, QpPalette::kBrandRed, QpPalette::kTextDark},
                         {font, font, font, font}, {});
    column->addWidget(m_tip);

    m_return = QpPage::accentButton(section, u"返回"_s, u"returnButton"_s);
    m_return->setFixedHeight(QpPalette::kBarHeight);
    QpViewLayer::of(m_return)->setCornerRadius(QpPalette::kRadius);
    column->addWidget(m_return);
    page->column()->addStretch();
    connect(m_return, &QpButton::clicked, this, [this] {
        // Without a navigation controller the button does nothing.
        if (QpNavigationController* nav = navigationController()) nav->popToRootViewController(true);
    });
}

void QpMergeSuccessViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    // No way back: the merge is done. The "more" menu leads home; the bar handles its events itself.
    setNavigationTitle(QpNaviTitle(u"操作成功"_s), QpNaviTitleStyle::Text, QpNaviBackItem(0), QpNaviItems::empty(),
                       QpNaviItems{QpNaviItemCode::More}, [](unsigned, int) { return false; });
}

void QpMergeSuccessViewController::doSwitch() {
    loadingShow();
    // resignin reports whether a request went out; when none did, the loading is hidden at once.
    const bool sent = QpUserSignin::resignin(this, 0, guarded([this](bool signedIn) {
        loadingHide();
        // Only a successful sign-in moves to the home page; a failure just hides the loading.
        if (signedIn) QpSession::instance()->toHomePage();
    }));
    if (!sent) loadingHide();
}
