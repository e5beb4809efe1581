#pragma once

class QpNavigationController;

// The order list the payment pages lead to ("QpOrderStoryboard").
namespace QpPayOrderList {
// An order list already on the stack is set to show all orders (orderStatus 0) and popped back to;
// otherwise a new one is pushed. Both animated; nothing without a stack.
void reuseOrPush(QpNavigationController* navigation);
// A new order list pushed, animated, onto the stack (nothing without one).
void push(QpNavigationController* navigation);
}
