// What the order detail screen tests share: a stack to open a detail screen on, the opening with the
// order an opener hands over, and letting the manual clock and the fake server settle.
#pragma once
#include "QpNavigationController.h"
#include "QpOrderModle.h"
#include "QpPlaceholderViewController.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpTestApp.h"
#include "QpWindow.h"
#include <QtTest>

namespace QpOrderDetailTesting {

// A navigation stack of placeholders named `below` (the first its root) as the key window's root.
inline QpNavigationController* stackOf(QpTestApp& app, const QStringList& below) {
    auto* nav = new QpNavigationController(new QpPlaceholderViewController(below.first()));
    app.env().window()->setRootViewController(nav);
    for (qsizetype i = 1; i < below.size(); ++i) nav->pushViewController(new QpPlaceholderViewController(below.at(i)), false);
    return nav;
}

// Pushes the detail screen `name` of "OrderDetailStoryboard" for an order carrying its id and, when not 0,
// its type.
inline QpViewController* pushDetail(QpNavigationController* nav, const QString& name, qint64 orderId, qint64 orderType = 0) {
    QpViewController* screen = QpScreenRegistry::instantiate(QStringLiteral("OrderDetailStoryboard"), name);
    QpOrderModle order;
    order.orderId = orderId;
    if (orderType) order.orderType = orderType;
    QpSetScreenInputs(screen, {{QStringLiteral("orderItem"), QVariant::fromValue(QpModelRef<QpOrderModle>(order))}});
    nav->pushViewController(screen, false);
    QCoreApplication::processEvents();
    return screen;
}

// Lets the clock run `ms`, then waits for `count` requests to `path` in all and for their answers.
inline void settle(QpTestApp& app, qint64 ms, int count, const QString& path) {
    app.advance(ms);
    QVERIFY(app.waitForRequests(count, path));
    QVERIFY(app.waitForIdle());
    app.advance(0);
    QCoreApplication::processEvents();
}

}  // namespace QpOrderDetailTesting
