// The delivery address screens until they are built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_address_edit = QpPlaceholderViewController::registerScreen(
    QStringLiteral("AddressStoryboard"), QStringLiteral("QpAddressEditViewController"), QStringLiteral("收货地址"));
