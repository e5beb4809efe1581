#include "QpSearchRoutes.h"
#include "QpNavigationController.h"
#include "QpRootFrame.h"
#include "QpScreenLookup.h"
#include <QMetaMethod>
#include <QMetaObject>

using namespace Qt::StringLiterals;

QVariantMap QpSearchRoutes::inputs(int category, const QString& text) {
    switch (category) {
    case 0: return {{u"keyWords"_s, text}, {u"listIn"_s, 1}};
    case 1: return {{u"keyWord"_s, text}};
    default: return {{u"type"_s, 3}, {u"keyword"_s, text}};
    }
}

QpScreenId QpSearchRoutes::list(int category) {
    switch (category) {
    case 0: return QpScreens::ProductList;
    case 1: return QpScreens::MerchantList;
    default: return QpScreens::ShopList;
    }
}

void QpSearchRoutes::searchIn(QpViewController* list, int category, const QString& text) {
    if (!list) return;
    QpSetScreenInputs(list, inputs(category, text));
    // A list that reloads on request does so now; one that cannot is only shown again.
    const int method = list->metaObject()->indexOfMethod("loadingData()");
    if (method >= 0) list->metaObject()->method(method).invoke(list, Qt::DirectConnection);
}

QpNavigationController* QpSearchRoutes::stack(QpNavigationController* fallback) {
    QpRootFrame* frame = QpRootFrame::current();
    QpNavigationController* nav = frame ? frame->getNavigationController() : nullptr;
    return nav ? nav : fallback;
}
