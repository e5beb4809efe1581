#include "QpModelWelfareRecordItem.h"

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

QString QpModelWelfareRecordItem::strIgcgType() const {
    switch (igcgType) {
    case 1: return QStringLiteral("订单冻结");
    case 2: return QStringLiteral("兑现冻结");
    case 3: return QStringLiteral("注销冻结");
    case 4: return QStringLiteral("定金支付");
    case 20: return QStringLiteral("个人充值");
    case 21: return QStringLiteral("申购积分");
    case 22: return QStringLiteral("订单销售");
    case 23: return QStringLiteral("回收积分");
    case 24: return QStringLiteral("企业福利");
    case 25: return QStringLiteral("注销回收");
    case 26: return QStringLiteral("订单退款");
    case 27:
    case 57: return QStringLiteral("定金退还");
    case 28:
    case 58: return QStringLiteral("定金回收");
    case 29:
    case 59: return QStringLiteral("积分赠送");
    case 30:
    case 60: return QStringLiteral("积分转送");
    case 33: return QStringLiteral("购买积分");
    case 50: return QStringLiteral("出售积分");
    case 51: return QStringLiteral("发放积分");
    case 52: return QStringLiteral("订单消费");
    case 53: return QStringLiteral("积分兑现");
    case 54: return QStringLiteral("积分分配");
    case 55: return QStringLiteral("账户注销");
    case 56: return QStringLiteral("订单退款(商户)");
    case 64: return QStringLiteral("会员卡充值");
    case 65: return QStringLiteral("公益捐赠");
    case 68: return QStringLiteral("福利撤销");
    case 69: return QStringLiteral("话费充值");
    default: return QStringLiteral("其他");
    }
}
