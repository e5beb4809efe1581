// A merchant as every answer sends it: the shared merchant record of lists, detail pages, orders,
// company cards and recharges. `mdescription` reads the key "description"; `ctime` is left out of the
// table and read under its own name. A null in any of the eight flags loses the whole record.
#pragma once

#include "QpModelDiscount.h"
#include "QpModelPkgBase.h"

class QpMerchantModle : public QpModelDerived<QpMerchantModle, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText ctime;
    QpNumber delFlag;
    QpText mdescription;
    QpNumber displayScope;
    QpText exUrl;
    bool existStore = false;
    QpText forwardButtonValue;
    QpText fullName;
    QpText icon;
    bool isExternalForward = false;
    QpNumber isRecommend;
    QpText label;
    QpText logo;
    QpText logoUrl;
    QpNumber merchantId;
    QpNumber merchantTypeId;
    QpText name;
    bool onlinePayType = false;
    QpText orderSyncPullUrl;
    QpText phoneNo;
    QpNumber recommendLevel;
    QpNumber regionId;
    QpText serviceUrl;
    QpText utime;
    QpText merchantTypeName;
    QpText distance;
    QpNumber storeCount;
    QpNumber storeCount2;
    QpNumber productCount;
    bool hasCompany = false;
    bool hasSystem = false;
    QpText card_name;
    bool isAccountForward = false;
    bool display = false;
    QpText shareLink;
    QpModelRef<QpModelDiscount> discount;
    bool disabled = false;
    QpText httpLogoUrl;
    QpText firstLetter;
    QpText pinyin;
    QpText fullPinyin;
};
