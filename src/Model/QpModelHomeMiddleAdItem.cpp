/*
 * Declares a home-page block: its advertisements come as a nested list of QpModelHomeAdItem, and
 * moreButtonParamB64 is decoded from Base64 while mapping.
 */
#include "QpModelHomeMiddleAdItem.h"

const QpModelClass& QpModelHomeMiddleAdItem::staticModelClass() {
    // hasMoreButton and isHeader are plain bools, so a JSON null for either fails the block, which
    // the enclosing list then drops.
    static const QpModelClass cls = QpModelClass::declare<QpModelHomeMiddleAdItem>(
        "QpModelHomeMiddleAdItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelHomeMiddleAdItem::templateCode>("templateCode"),
            qpProperty<&QpModelHomeMiddleAdItem::advertList>("advertList"),
            qpProperty<&QpModelHomeMiddleAdItem::hasMoreButton>("hasMoreButton"),
            qpProperty<&QpModelHomeMiddleAdItem::isHeader>("isHeader"),
            qpProperty<&QpModelHomeMiddleAdItem::title>("title"),
            qpProperty<&QpModelHomeMiddleAdItem::moreButtonParamB64>("moreButtonParamB64").base64Text(),
            qpProperty<&QpModelHomeMiddleAdItem::moreButtonText>("moreButtonText"),
        });
    return cls;
}
