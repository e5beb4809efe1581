// A store as every answer sends it: the shared store record of lists, the detail page and orders.
// `desc` reads the key "description". offlinePayType 2 means the store takes the platform's quick
// payment; it is read as an integer from a number or a numeric text, and a null gives 0.
#pragma once

#include "QpModelBase.h"

class QpModelStoreItem : public QpModelDerived<QpModelStoreItem, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber storeId;
    QpNumber merchantId;
    QpText name;
    QpText regionName;
    QpText address;
    QpText phoneNums;
    QpText logoUrl;
    QpText merchantExUrl;
    QpText merchantTypeName;
    QpText merchantLabel;
    QpText openTime;
    QpNumber longitude;
    QpNumber latitude;
    QpText distance;
    quint64 offlinePayType = 0;
    QpText desc;
    QpText verifyCode;
    QpText tips;
    QpText httpImageUrl;
    QpText storeName;
    bool disabled = false;
};
