#include "QpLaunchGuildLineViewController.h"
#include "QpNavigationController.h"
#include "QpScreenRegistry.h"
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

QP_REGISTER_SCREEN(QpLaunchGuildLineViewController, "launch");

void QpLaunchGuildLineViewController::viewDidLoad() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 0, 40, 80);
    layout->addStretch(3);
    auto* headline = new QLabel(QStringLiteral("福利 · 生活 · 支付"), this);
    headline->setObjectName(QStringLiteral("qpGuideHeadline"));
    headline->setAlignment(Qt::AlignCenter);
    headline->setStyleSheet(QStringLiteral("color:white;font-size:26px;font-weight:bold;"));
    auto* line = new QLabel(QStringLiteral("扫码付款、积分消费、订单随时掌握"), this);
    line->setAlignment(Qt::AlignCenter);
    line->setStyleSheet(QStringLiteral("color:rgba(255,255,255,0.85);font-size:15px;"));
    layout->addWidget(headline);
    layout->addSpacing(12);
    layout->addWidget(line);
    layout->addStretch(4);
    m_button = new QPushButton(QStringLiteral("立即体验"), this);
    m_button->setObjectName(QStringLiteral("qpGuideButton"));
    m_button->setFixedHeight(44);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setStyleSheet(QStringLiteral(
        "QPushButton{background:white;color:#e43930;border:none;border-radius:22px;font-size:17px;font-weight:bold;}"));
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &QpLaunchGuildLineViewController::actionGoToExpr);
}

void QpLaunchGuildLineViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(nullptr);
}

void QpLaunchGuildLineViewController::actionGoToExpr() {
    QpLaunchGuildLineViewControllerDelegate* delegate = m_delegate;
    if (QpNavigationController* nav = navigationController()) nav->popViewController(false);
    if (delegate) delegate->gotoExpr();
}

void QpLaunchGuildLineViewController::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(238, 84, 66));
    g.setColorAt(1, QColor(200, 38, 32));
    p.fillRect(rect(), g);
}
