// One points record. igcgIntegral is in hundredths of a yuan; igcgInout below 1 is an outgoing record.
// The lists show the server's igcgTypeStr; strIgcgType is the type text of igcgType by the client's
// own table.
#pragma once

#include "QpModelBase.h"

class QpModelWelfareRecordItem : public QpModelDerived<QpModelWelfareRecordItem, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText igcgTime;
    qint64 igcgIntegral = 0;
    qint64 igcgType = 0;
    QpText igcgDescribe;
    qint64 igcgInout = 0;
    QpText igcgTypeStr;

    // The type text of igcgType; "其他" for a code the table does not know. Computed, never mapped.
    QString strIgcgType() const;
};
