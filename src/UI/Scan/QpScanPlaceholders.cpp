// The scanner screen until the scanner is built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_scanner = QpPlaceholderViewController::registerScreen(QpScreens::ZbarReader, QStringLiteral("扫一扫"));
