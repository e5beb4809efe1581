/*
 * Maps the user's donation answer from under "body": hasMore, the user's name, the total as a
 * QpAmount, and the projects given to, each element mapped as a QpModelCharityListItem.
 */
#include "QpModelCharityMine.h"

const QpModelClass& QpModelCharityMine::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCharityMine>(
        "QpModelCharityMine", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelCharityMine::hasMore>("hasMore", "body.hasMore"),
            qpProperty<&QpModelCharityMine::userFullName>("userFullName", "body.userFullName"),
            qpProperty<&QpModelCharityMine::donationAmount>("donationAmount", "body.donationAmount"),
            qpProperty<&QpModelCharityMine::list>("list", "body.list"),
        });
    return cls;
}
