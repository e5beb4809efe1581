/*
 * Declares the mapping table of a merchant member card with fifteen properties; most keys equal
 * their names, but three take different JSON keys.
 */
#include "QpModelMerchantMerberCard.h"

const QpModelClass& QpModelMerchantMerberCard::staticModelClass() {
    // A renamed key splits the two name spaces: JSON {"description": "x"} fills desc, fromValues
    // and value() use "desc", and toJson writes "description" again; the same holds for cardStatus
    // with "status" and card_name with "cardName".
    static const QpModelClass cls = QpModelClass::declare<QpModelMerchantMerberCard>(
        "QpModelMerchantMerberCard", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelMerchantMerberCard::memberCardId>("memberCardId"),
            qpProperty<&QpModelMerchantMerberCard::memberId>("memberId"),
            qpProperty<&QpModelMerchantMerberCard::name>("name"),
            qpProperty<&QpModelMerchantMerberCard::desc>("desc", "description"),
            qpProperty<&QpModelMerchantMerberCard::cardType>("cardType"),
            qpProperty<&QpModelMerchantMerberCard::memberNo>("memberNo"),
            qpProperty<&QpModelMerchantMerberCard::expireTime>("expireTime"),
            qpProperty<&QpModelMerchantMerberCard::valid>("valid"),
            qpProperty<&QpModelMerchantMerberCard::cardStatus>("cardStatus", "status"),
            qpProperty<&QpModelMerchantMerberCard::cardLimit>("cardLimit"),
            qpProperty<&QpModelMerchantMerberCard::applyBindId>("applyBindId"),
            qpProperty<&QpModelMerchantMerberCard::cardUrl>("cardUrl"),
            qpProperty<&QpModelMerchantMerberCard::card_name>("card_name", "cardName"),
            qpProperty<&QpModelMerchantMerberCard::cardIconUrl>("cardIconUrl"),
            qpProperty<&QpModelMerchantMerberCard::discount>("discount"),
        });
    // The reference returned stays valid for the program's lifetime, since the table is a
    // function-local static.
    return cls;
}
