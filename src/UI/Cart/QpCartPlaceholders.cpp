// The cart tab until the cart screen is built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_cart = QpPlaceholderViewController::registerNavigation(
    QStringLiteral("Cart"), QStringLiteral("cartNav"), QStringLiteral("CartViewController"), QStringLiteral("购物车"));
