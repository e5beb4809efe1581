/*
 * Declares the home-page answer; the top list lies two objects deeper than the middle one, and a
 * non-object anywhere on body.advert.top fails the whole answer.
 */
#include "QpModelHomeMainPageInfo.h"

const QpModelClass& QpModelHomeMainPageInfo::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelHomeMainPageInfo>(
        "QpModelHomeMainPageInfo", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelHomeMainPageInfo::topAdList>("topAdList", "body.advert.top.advertList"),
            qpProperty<&QpModelHomeMainPageInfo::middleAdList>("middleAdList", "body.advert.middle"),
            qpProperty<&QpModelHomeMainPageInfo::menuItems>("menuItems", "body.menuItems"),
        });
    return cls;
}
