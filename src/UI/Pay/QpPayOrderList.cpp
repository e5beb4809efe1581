/*
 * Leads a payment page to the order list, reusing a list already on the stack by resetting its
 * filter and popping back to it, or else building a new one from the order storyboard and pushing
 * it.
 */
#include "QpPayOrderList.h"
#include "QpNavigationController.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"

using namespace Qt::StringLiterals;

namespace {
const QString kOrderStoryboard = u"QpOrderStoryboard"_s;
const QString kOrderList = u"QpOrderListViewController"_s;
}

void QpPayOrderList::push(QpNavigationController* navigation) {
    if (!navigation) return;
    if (QpViewController* list = QpScreenRegistry::instantiate(kOrderStoryboard, kOrderList))
        navigation->pushViewController(list, true);
}

void QpPayOrderList::reuseOrPush(QpNavigationController* navigation) {
    if (!navigation) return;
    // The inputs are set before the pop, so the list already shows all orders when it returns to
    // the top.
    if (QpViewController* list = QpFindScreen(navigation, kOrderList)) {
        QpSetScreenInputs(list, {{u"orderStatus"_s, 0}});
        QpPopToScreen(navigation, kOrderList);
        return;
    }
    push(navigation);
}
