/*
 * Shows an order with the shared base behaviour and no parts of its own: it registers under the
 * OrderDetail screen id, lays out an empty container under a "我的订单" bar and loads the order once
 * the view has loaded.
 */
#include "QpOrderDetailViewController.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpOrderDetailViewController, QpStoryboards::OrderDetail);

QpOrderDetailViewController::QpOrderDetailViewController(QWidget* parent) : QpOrderDetailBaseViewController(parent) {
    setObjectName(QpScreens::OrderDetail.nameString());
}

void QpOrderDetailViewController::viewDidLoad() {
    QpOrderDetailBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_container = new QWidget(this);
    m_container->setObjectName(u"containnerView"_s);
    layout->addWidget(m_container);
    setNavigationTitle(QpNaviTitle(u"我的订单"_s), QpNaviTitleStyle::Text, QpNaviBackItem(0),
                       QpNaviItems{QpNaviItemCode::Back}, QpNaviItems{QpNaviItemCode::More},
                       [](unsigned, int) { return false; });
    // Place::Top by default, so this first load also resets the scroll position.
    getOrderInfo();
}

// Reads what decides a detail screen's look and changes nothing: the plain screen has no parts of its own.
void QpOrderDetailViewController::processStatusView() {
    const auto& order = orderGroup()->order;
    Q_UNUSED(order->orderType);
    Q_UNUSED(order->postType);
    Q_UNUSED(order->orderStatus);
    Q_UNUSED(order->bargainStatus);
}
