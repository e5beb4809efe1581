// The scanner screen until the scanner is built.
#include "QpPlaceholderViewController.h"

using namespace Qt::StringLiterals;

static const bool qp_registered_scanner = QpPlaceholderViewController::registerScreen(QpScreens::ZbarReader, u"扫一扫"_s);
