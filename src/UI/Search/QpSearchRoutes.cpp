/*
 * Maps a category index to the list screen a search opens, to the input map that list receives,
 * and to the navigation stack it is pushed on.
 */
#include "QpSearchRoutes.h"
#include "QpNavigationController.h"
#include "QpRootFrame.h"
#include "QpScreenLookup.h"

using namespace Qt::StringLiterals;

QVariantMap QpSearchRoutes::inputs(int category, const QString& text) {
    switch (category) {
    // Each list takes its text under its own key; category 2 with "abc" gives type 3 and keyword
    // "abc".
    case 0: return {{u"keyWords"_s, text}, {u"listIn"_s, 1}};
    case 1: return {{u"keyWord"_s, text}};
    default: return {{u"type"_s, 3}, {u"keyword"_s, text}};
    }
}

// Any index other than 0 or 1 opens ShopList, matching categoryName's default.
QpScreenId QpSearchRoutes::list(int category) {
    switch (category) {
    case 0: return QpScreens::ProductList;
    case 1: return QpScreens::MerchantList;
    default: return QpScreens::ShopList;
    }
}

QpNavigationController* QpSearchRoutes::stack(QpNavigationController* fallback) {
    QpRootFrame* frame = QpRootFrame::current();
    QpNavigationController* nav = frame ? frame->getNavigationController() : nullptr;
    // Prefers the root frame's navigation controller and falls back to the caller's.
    return nav ? nav : fallback;
}
