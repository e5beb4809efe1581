/*
 * Maps one page of the points history, reading hasMore and the record list from under
 * body.integralRecords rather than the top of the answer.
 */
#include "QpModelWelfareRecordList.h"

const QpModelClass& QpModelWelfareRecordList::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelWelfareRecordList>(
        "QpModelWelfareRecordList", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelWelfareRecordList::hasMore>("hasMore", "body.integralRecords.hasMore"),
            qpProperty<&QpModelWelfareRecordList::list>("list", "body.integralRecords.list"),
        });
    return cls;
}
