// The cart tab until the cart screen is built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_cart = QpPlaceholderViewController::registerNavigation(
    QStringLiteral("Cart"), QStringLiteral("cartNav"), QStringLiteral("CartViewController"), QStringLiteral("购物车"));
// The cart pushed as a screen (the product page's cart button) until the cart screen is built.
static const bool qp_registered_cart_screen = QpPlaceholderViewController::registerScreen(
    QStringLiteral("Cart"), QStringLiteral("CartViewController"), QStringLiteral("购物车"));
