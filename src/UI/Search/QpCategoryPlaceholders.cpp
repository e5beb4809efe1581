// The category tab until the category browser is built.
#include "QpPlaceholderViewController.h"

static const bool qp_registered_categories = QpPlaceholderViewController::registerNavigation(
    QStringLiteral("categrayStoryboard"), QStringLiteral("categrayNav"), QStringLiteral("QpCategaryViewController"), QStringLiteral("分类"));
// The category browser opened as a chooser by the product list (its delegate) until it is built.
static const bool qp_registered_category_chooser = QpPlaceholderViewController::registerScreen(
    QStringLiteral("categrayStoryboard"), QStringLiteral("QpCategaryViewController"), QStringLiteral("分类"));
