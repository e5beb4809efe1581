// The category tab until the category browser is built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_categories = QpPlaceholderViewController::registerNavigation(
    QStringLiteral("categrayStoryboard"), QStringLiteral("categrayNav"), QStringLiteral("QpCategaryViewController"), QStringLiteral("分类"));
