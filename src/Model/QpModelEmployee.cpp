/*
 * Builds the employee record's key-path table once, on first use, from its eight properties;
 * QpModelKeyPaths::Own adds no answer-envelope entry.
 */
#include "QpModelEmployee.h"

const QpModelClass& QpModelEmployee::staticModelClass() {
    // A function-local static, so every call returns the same class object, which lets
    // QpModelMapper::equals compare classes by address.
    static const QpModelClass cls = QpModelClass::declare<QpModelEmployee>(
        "QpModelEmployee", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelEmployee::employeeId>("employeeId"),
            qpProperty<&QpModelEmployee::email>("email"),
            qpProperty<&QpModelEmployee::fullName>("fullName"),
            qpProperty<&QpModelEmployee::positionName>("positionName"),
            qpProperty<&QpModelEmployee::companyName>("companyName"),
            qpProperty<&QpModelEmployee::companyFullName>("companyFullName"),
            qpProperty<&QpModelEmployee::orgName>("orgName"),
            qpProperty<&QpModelEmployee::orgFullName>("orgFullName"),
        });
    return cls;
}
