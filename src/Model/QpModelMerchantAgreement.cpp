/*
 * Declares the mapping table of a merchant agreement, with every key equal to its property name.
 */
#include "QpModelMerchantAgreement.h"

const QpModelClass& QpModelMerchantAgreement::staticModelClass() {
    // agreementType is a plain scalar, so a JSON null there makes fromJson fail for the whole
    // agreement.
    static const QpModelClass cls = QpModelClass::declare<QpModelMerchantAgreement>(
        "QpModelMerchantAgreement", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelMerchantAgreement::agreementId>("agreementId"),
            qpProperty<&QpModelMerchantAgreement::name>("name"),
            qpProperty<&QpModelMerchantAgreement::agreementType>("agreementType"),
            qpProperty<&QpModelMerchantAgreement::content>("content"),
            qpProperty<&QpModelMerchantAgreement::discount>("discount"),
        });
    return cls;
}
