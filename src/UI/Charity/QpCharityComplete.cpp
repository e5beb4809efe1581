/*
 * Shows the thanks after a donation, built from the donateBack answer it is given, and registered
 * under the Charity storyboard. viewDidLoad stacks the badge, the slogan, the thank-you text and a
 * bottom button in one column and fills them at once. viewWillAppear makes the bar clear and takes
 * away the ways back, and viewDidDisappear gives the back swipe back. The button pushes the
 * donations list onto this screen's navigation controller.
 */
#include "QpCharityComplete.h"
#include "QpButton.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpMoney.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpCharityComplete, QpStoryboards::Charity);

namespace {
constexpr int kBadgeSize = 120;

}  // namespace

QpCharityComplete::QpCharityComplete(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::CharityComplete.nameString());
}

// The widgets are filled from donateBack right after they are built, so the property must be set
// before the view loads. A later setDonateBack changes nothing on screen.
void QpCharityComplete::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kWhite);
    auto* layout = new QVBoxLayout(this);
    // The top margin adds the bar's height, so the badge starts below the see-through bar.
    layout->setContentsMargins(QpPalette::kMarginWide, QpPalette::kBarHeight + QpPalette::kMarginWide,
                               QpPalette::kMarginWide, QpPalette::kMarginWide * 2);
    layout->setSpacing(QpPalette::kMarginWide);

    m_partner = new QpImageView(this);
    m_partner->setObjectName(u"ibIsPartner"_s);
    m_partner->setContentMode(QpImageView::ContentMode::AspectFit);
    m_partner->setFixedSize(kBadgeSize, kBadgeSize);
    m_result = new QpLabel(this);
    m_result->setObjectName(u"ibResult"_s);
    m_result->setFontSize(QpPalette::kFontCaption);
    m_result->setTextColor(QpPalette::kTextDark);
    m_result->setNumberOfLines(0);
    m_message = new QpLabel(this);
    m_message->setObjectName(u"ibMessage"_s);
    m_message->setFontSize(QpPalette::kFontTitle, true);
    m_message->setTextColor(QpPalette::kBrandRed);
    m_message->setTextAlignment(Qt::AlignCenter);
    m_message->setNumberOfLines(0);
    m_menu = new QpButton(u"查看我的捐赠"_s, this);
    m_menu->setObjectName(u"ibMenu"_s);
    m_menu->setFontSize(QpPalette::kFontCaption);
    m_menu->setFixedHeight(QpPalette::kButtonRowHeight);
    m_menu->setTitleColor(QpPalette::kTextOnAccent);
    m_menu->setBackgroundColor(QpPalette::kBrandRed);
    connect(m_menu, &QpButton::clicked, this, [this] { openMyDonations(); });

    layout->addWidget(m_partner, 0, Qt::AlignHCenter);
    layout->addWidget(m_message);
    layout->addWidget(m_result);
    layout->addStretch();
    layout->addWidget(m_menu);

    // The thank-you text: the name and the amount in red, "亲爱的" at 16 and the name at 20 points.
    const QpModelPayDonateBack& back = *m_donateBack;
    setAttributedStrings(m_result,
                         {u"亲爱的"_s, back.userFullName.toString(), u"\n        感谢您捐赠的"_s,
                          back.amount.money().toString(), u"元善款，帮助了有需要的人"_s},
                         {std::nullopt, QpPalette::kBrandRed, std::nullopt, QpPalette::kBrandRed, std::nullopt},
                         {QpPalette::font(QpPalette::kFontTitle), QpPalette::font(QpPalette::kFontPicker)}, {});
    // A returning donor, or the first donation (a missing count reads as 0).
    const bool returning = back.donationCount.toLongLong() > 1;
    // A donationCount of 0 or 1 gives the welcome text and the rect-32 badge. A count of 2 or more
    // gives the slogan and cezi_bg_tw.
    m_message->setText(returning ? u"用心点燃希望，用爱撒播人间"_s : u"欢迎您成为我们的公益合伙人"_s);
    m_partnerImage = returning ? u"cezi_bg_tw"_s : u"rect-32"_s;
    m_partner->setImage(QpImages::named(m_partnerImage));
}

void QpCharityComplete::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNaviMoreItems({QpNaviMoreCode::Home});
    // The title is empty, there is no back item, and there is one yellow more item whose menu
    // holds Home. The handler returns false for every event.
    setNavigationTitle(QpNaviTitle(QString(u""_s)), QpNaviTitleStyle::Text, QpNaviBackItem(0), QpNaviItems::empty(),
                       {QpNaviItemCode::MoreYellow}, [](unsigned, int) { return false; });
    setNaviAlpha(0);
    // The back swipe is refused with this screen as the delegate, and gestureRecognizerShouldBegin
    // answers false for every edge pan.
    setBackSwipe(QpBackSwipe::Refused, this);
}

void QpCharityComplete::viewDidDisappear(bool animated) {
    QpBaseViewController::viewDidDisappear(animated);
    // Restores the standard back swipe once the screen is gone, so later screens can swipe back
    // again.
    setBackSwipe(QpBackSwipe::Standard);
}

bool QpCharityComplete::gestureRecognizerShouldBegin(QpScreenEdgePanGestureRecognizer*) { return false; }


void QpCharityComplete::openMyDonations() {
    QpPushScreen(navigationController(), QpScreens::CharityMyList);
}
