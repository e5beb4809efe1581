/*
 * Declares the class of one points record and maps its numeric type to a fixed Chinese label.
 */
#include "QpModelWelfareRecordItem.h"

using namespace Qt::StringLiterals;

// Own key paths; every property, including igcgTypeStr, is declared by member name alone.
const QpModelClass& QpModelWelfareRecordItem::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelWelfareRecordItem>(
        "QpModelWelfareRecordItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelWelfareRecordItem::igcgTime>("igcgTime"),
            qpProperty<&QpModelWelfareRecordItem::igcgIntegral>("igcgIntegral"),
            qpProperty<&QpModelWelfareRecordItem::igcgType>("igcgType"),
            qpProperty<&QpModelWelfareRecordItem::igcgDescribe>("igcgDescribe"),
            qpProperty<&QpModelWelfareRecordItem::igcgInout>("igcgInout"),
            qpProperty<&QpModelWelfareRecordItem::igcgTypeStr>("igcgTypeStr"),
        });
    return cls;
}

// Returns the labels as they are, with no localization call unlike QpModelUser, and does not
// consult igcgTypeStr.
QString QpModelWelfareRecordItem::strIgcgType() const {
    switch (igcgType) {
    case 1: return u"订单冻结"_s;
    case 2: return u"兑现冻结"_s;
    case 3: return u"注销冻结"_s;
    case 4: return u"定金支付"_s;
    case 20: return u"个人充值"_s;
    case 21: return u"申购积分"_s;
    case 22: return u"订单销售"_s;
    case 23: return u"回收积分"_s;
    case 24: return u"企业福利"_s;
    case 25: return u"注销回收"_s;
    case 26: return u"订单退款"_s;
    // Codes 27 to 30 share their labels with 57 to 60 in pairs: 27 with 57, 28 with 58, and so on.
    case 27:
    case 57: return u"定金退还"_s;
    case 28:
    case 58: return u"定金回收"_s;
    case 29:
    case 59: return u"积分赠送"_s;
    case 30:
    case 60: return u"积分转送"_s;
    case 33: return u"购买积分"_s;
    case 50: return u"出售积分"_s;
    case 51: return u"发放积分"_s;
    case 52: return u"订单消费"_s;
    case 53: return u"积分兑现"_s;
    case 54: return u"积分分配"_s;
    case 55: return u"账户注销"_s;
    case 56: return u"订单退款(商户)"_s;
    case 64: return u"会员卡充值"_s;
    case 65: return u"公益捐赠"_s;
    case 68: return u"福利撤销"_s;
    case 69: return u"话费充值"_s;
    // Any code not listed, such as 0 or 31, gives the catch-all label.
    default: return u"其他"_s;
    }
}
