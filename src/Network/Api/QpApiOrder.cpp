/*
 * Defines the order paths, from applying for an order through postage and creation to the list,
 * the detail and the acts on one order.
 */
#include "QpApiOrder.h"

namespace QpApiOrder {

// Applying, the detail read and the points payment all answer with QpModelOrderGroup.
const QpAnswerPath<QpModelOrderGroup> kApplyOrderFromOnline("app/interface/order/applyOrderFromOnline.do");
const QpAnswerPath<QpModelOrderCalculatePostMoney> kCalculatePostMoney("app/interface/order/calculatePostMoney.do");
const QpAnswerPath<QpModelOrderGroupCreate> kCreateOrderFromOnline("app/interface/order/createOrderFromOnline.do");
const QpAnswerPath<QpModelOrderList> kGetMyOrders("app/interface/order/getMyOrders.do");
const QpAnswerPath<QpModelOrderGroup> kGetOrderDetailById("app/interface/order/getOrderDetailById.do");
// invalidOrder, deleteOrder and confirmReceive answer with the bare package base.
const QpAnswerPath<QpModelPkgBase> kInvalidOrder("app/interface/order/invalidOrder.do");
const QpAnswerPath<QpModelPkgBase> kDeleteOrder("app/interface/order/deleteOrder.do");
const QpAnswerPath<QpModelPkgBase> kConfirmReceive("app/interface/order/confirmReceive.do");
// The two points payments are the only paths here that pass QpPathMoves::Money.
const QpAnswerPath<QpModelOrderGroup> kDoOrderPaymentByIntegral("app/interface/order/doOrderPaymentByIntegral.do", QpPathMoves::Money);
const QpAnswerPath<QpModelCommonPkg> kDoBargainPaymentByIntegral("app/interface/order/doBargainPaymentByIntegral.do", QpPathMoves::Money);

}  // namespace QpApiOrder
