/*
 * Shows the first-run guide screen. viewDidLoad builds a vertical layout of headline, caption and
 * a pill-shaped button, and paintEvent paints a vertical gradient behind them. A click on the
 * button pops this screen without animation and then calls the delegate's gotoExpr.
 */
#include "QpLaunchGuildLineViewController.h"
#include "QpLabel.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpLaunchGuildLineViewController, QpStoryboards::Guide);

void QpLaunchGuildLineViewController::viewDidLoad() {
    auto* layout = new QVBoxLayout(this);
    // The 3:4 stretches place the text block above the vertical centre, and the button sits 80
    // pixels above the bottom edge.
    layout->setContentsMargins(40, 0, 40, 80);
    layout->addStretch(3);
    auto* headline = new QpLabel(u"福利 · 生活 · 支付"_s, this);
    headline->setObjectName(u"qpGuideHeadline"_s);
    headline->setAlignment(Qt::AlignCenter);
    headline->setTextColor(QpPalette::kTextOnAccent);
    headline->setFontSize(QpPalette::kFontHeadline, true);
    auto* line = new QpLabel(u"扫码付款、积分消费、订单随时掌握"_s, this);
    line->setAlignment(Qt::AlignCenter);
    line->setTextColor(QpPalette::kGuideLine);
    line->setFontSize(QpPalette::kFontCaption);
    layout->addWidget(headline);
    layout->addSpacing(12);
    layout->addWidget(line);
    layout->addStretch(4);
    m_button = new QPushButton(u"立即体验"_s, this);
    m_button->setObjectName(u"qpGuideButton"_s);
    m_button->setFixedHeight(QpPalette::kBarHeight);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setFont(QpPalette::font(QpPalette::kFontLargeTitle, true));
    // A white pill with the brand red title (the one style sheet left: a push button's rounded ground).
    m_button->setStyleSheet(u"QPushButton{background:%1;color:%2;border:none;border-radius:%3px;}"_s
                                .arg(QpPalette::kWhite.name(), QpPalette::kBrandRed.name())
                                .arg(QpPalette::kBarHeight / 2));
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &QpLaunchGuildLineViewController::actionGoToExpr);
}

void QpLaunchGuildLineViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(nullptr);
}

void QpLaunchGuildLineViewController::actionGoToExpr() {
    // The delegate is read before the pop, so the call does not rely on this screen's members
    // afterwards. Without a navigation controller, nothing is popped but the delegate is still
    // called.
    QpLaunchGuildLineViewControllerDelegate* delegate = m_delegate;
    if (QpNavigationController* nav = navigationController()) nav->popViewController(false);
    if (delegate) delegate->gotoExpr();
}

// The whole rect is filled from the top colour to the bottom colour on every paint, replacing any
// background.
void QpLaunchGuildLineViewController::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QpPalette::kGuideTop);
    g.setColorAt(1, QpPalette::kGuideBottom);
    p.fillRect(rect(), g);
}
