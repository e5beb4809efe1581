/*
 * Builds the mapper's description of one identity record, binding each of its seven members to the
 * JSON key of the same name.
 */
#include "QpmodelIdentity.h"

const QpModelClass& QpmodelIdentity::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpmodelIdentity>(
        "QpmodelIdentity", QpModelKeyPaths::Own,
        {
            qpProperty<&QpmodelIdentity::employeeId>("employeeId"),
            qpProperty<&QpmodelIdentity::fullName>("fullName"),
            qpProperty<&QpmodelIdentity::positionName>("positionName"),
            qpProperty<&QpmodelIdentity::orgName>("orgName"),
            qpProperty<&QpmodelIdentity::orgFullName>("orgFullName"),
            qpProperty<&QpmodelIdentity::companyName>("companyName"),
            qpProperty<&QpmodelIdentity::companyFullName>("companyFullName"),
        });
    return cls;
}
