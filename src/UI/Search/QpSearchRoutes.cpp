#include "QpSearchRoutes.h"
#include "QpNavigationController.h"
#include "QpRootFrame.h"
#include "QpScreenLookup.h"
#include "QpUtility.h"
#include <QMetaMethod>
#include <QMetaObject>

using namespace Qt::StringLiterals;

namespace {
QVariantMap inputs(int category, const QString& text) {
    switch (category) {
    case 0: return {{u"keyWords"_s, text}, {u"listIn"_s, 1}};
    case 1: return {{u"keyWord"_s, text}};
    default: return {{u"type"_s, 3}, {u"keyword"_s, text}};
    }
}
QString storyboard(int category) {
    switch (category) {
    case 0: return u"ProductStoryboard"_s;
    case 1: return u"QpMerchant"_s;
    default: return u"Shop"_s;
    }
}
}  // namespace

QString QpSearchRoutes::listName(int category) {
    switch (category) {
    case 0: return u"QpProductListViewController"_s;
    case 1: return u"QpMerchantListViewController"_s;
    default: return u"QpShopListViewController"_s;
    }
}

QpViewController* QpSearchRoutes::makeList(int category, const QString& text) {
    QpViewController* list = QpUtility::getControllerWithStoryId(storyboard(category), listName(category));
    if (list) QpSetScreenInputs(list, inputs(category, text));
    return list;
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
