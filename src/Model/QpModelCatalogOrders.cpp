/*
 * Lists the product, order, payment, gift card and recharge model classes, along with the order
 * request parameter classes, as pointers to their staticModelClass functions. Building the list
 * declares no class; a class is declared when a caller invokes its pointer, and that class's own
 * static then keeps its one description. The vector is made on the first call, and each later call
 * returns the same 48 entries.
 */
#include "QpModelCatalogs.h"

#include "QpAlipayParameter.h"
#include "QpModelGiftCard.h"
#include "QpModelGiftCardDetailInfo.h"
#include "QpModelGiftCardError.h"
#include "QpModelGiftCardInfo.h"
#include "QpModelGiftCardUsed.h"
#include "QpModelMerchantCardListByRecharge.h"
#include "QpModelOrderCalculatePostMoney.h"
#include "QpModelOrderDiscount.h"
#include "QpModelOrderGroup.h"
#include "QpModelOrderGroupBase.h"
#include "QpModelOrderGroupCreate.h"
#include "QpModelOrderList.h"
#include "QpModelOrderOperateItem.h"
#include "QpModelPayment.h"
#include "QpModelPayPaymentTypes.h"
#include "QpModelPayTypeItem.h"
#include "QpModelPickUp.h"
#include "QpModelPickUpItem.h"
#include "QpModelProduct.h"
#include "QpModelProductDetail.h"
#include "QpModelProductImageItem.h"
#include "QpModelProductItem.h"
#include "QpModelProductList.h"
#include "QpModelProductVoucher.h"
#include "QpModelProductVoucherError.h"
#include "QpModelProductVoucherInfo.h"
#include "QpModelProductVoucherUsed.h"
#include "QpModelQRDetail.h"
#include "QpModelQRDiscount.h"
#include "QpModelQRPay.h"
#include "QpModelReceipt.h"
#include "QpModelReceiptItem.h"
#include "QpModelRechargeForMerchantVoucher.h"
#include "QpModelRechargeOption.h"
#include "QpModelRechargeOptionList.h"
#include "QpModelUseGiftCard.h"
#include "QpOrderIntegralModel.h"
#include "QpOrderModle.h"
#include "QpOrderPostModel.h"
#include "QpParamQuickPay.h"
#include "QpParamQuickPickUp.h"
#include "QpProductOrderApplyParams.h"
#include "QpProductOrderApplyParamsItem.h"
#include "QpProductOrderApplyParamsItemFromBuyNow.h"
#include "QpProductOrderApplyParamsItemRequestOrderInfo.h"
#include "QpProductOrderCreateParams.h"
#include "QpRechargeInfo.h"

// Any class whose static staticModelClass returns const QpModelClass& fits the pointer type, so
// the request parameter classes, which are not based on QpModelBase, fit as well.
const std::vector<QpModelClassOf>& qpModelCatalogOrders() {
    // As a function-local static, the vector is initialized once, even under concurrent first
    // calls, and lives until program exit; its entries keep the order written here.
    static const std::vector<QpModelClassOf> classes = {
        &QpModelProduct::staticModelClass,
        &QpModelProductItem::staticModelClass,
        &QpModelProductList::staticModelClass,
        &QpModelProductDetail::staticModelClass,
        &QpModelProductImageItem::staticModelClass,
        &QpModelPickUp::staticModelClass,
        &QpModelPickUpItem::staticModelClass,
        &QpModelProductVoucher::staticModelClass,
        &QpModelProductVoucherInfo::staticModelClass,
        &QpModelProductVoucherUsed::staticModelClass,
        &QpModelProductVoucherError::staticModelClass,
        &QpModelOrderGroupBase::staticModelClass,
        &QpModelOrderGroup::staticModelClass,
        &QpModelOrderGroupCreate::staticModelClass,
        &QpOrderModle::staticModelClass,
        &QpModelOrderList::staticModelClass,
        &QpOrderPostModel::staticModelClass,
        &QpOrderIntegralModel::staticModelClass,
        &QpModelReceipt::staticModelClass,
        &QpModelReceiptItem::staticModelClass,
        &QpModelPayment::staticModelClass,
        &QpModelOrderOperateItem::staticModelClass,
        &QpModelOrderDiscount::staticModelClass,
        &QpRechargeInfo::staticModelClass,
        &QpModelOrderCalculatePostMoney::staticModelClass,
        &QpProductOrderApplyParams::staticModelClass,
        &QpProductOrderCreateParams::staticModelClass,
        &QpProductOrderApplyParamsItemFromBuyNow::staticModelClass,
        &QpProductOrderApplyParamsItemRequestOrderInfo::staticModelClass,
        &QpProductOrderApplyParamsItem::staticModelClass,
        &QpParamQuickPay::staticModelClass,
        &QpParamQuickPickUp::staticModelClass,
        &QpModelPayPaymentTypes::staticModelClass,
        &QpModelPayTypeItem::staticModelClass,
        &QpAlipayParameter::staticModelClass,
        &QpModelQRDetail::staticModelClass,
        &QpModelQRPay::staticModelClass,
        &QpModelQRDiscount::staticModelClass,
        &QpModelGiftCard::staticModelClass,
        &QpModelGiftCardInfo::staticModelClass,
        &QpModelGiftCardDetailInfo::staticModelClass,
        &QpModelGiftCardUsed::staticModelClass,
        &QpModelUseGiftCard::staticModelClass,
        &QpModelGiftCardError::staticModelClass,
        &QpModelRechargeOptionList::staticModelClass,
        &QpModelRechargeOption::staticModelClass,
        &QpModelMerchantCardListByRecharge::staticModelClass,
        &QpModelRechargeForMerchantVoucher::staticModelClass,
    };
    // Callers get a reference, so the vector is not copied per call.
    return classes;
}
