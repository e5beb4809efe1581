#pragma once
#include "QpModelCommonPkg.h"
#include "QpModelOrderCalculatePostMoney.h"
#include "QpModelOrderGroup.h"
#include "QpModelOrderGroupCreate.h"
#include "QpModelOrderList.h"
#include "QpModelPkgBase.h"
#include "QpTypedRequest.h"

// Orders: applying, postage, creation, the list, the detail and what acts on one.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiOrder {

extern const QpAnswerPath<QpModelOrderGroup> kApplyOrderFromOnline;
extern const QpAnswerPath<QpModelOrderCalculatePostMoney> kCalculatePostMoney;
extern const QpAnswerPath<QpModelOrderGroupCreate> kCreateOrderFromOnline;
extern const QpAnswerPath<QpModelOrderList> kGetMyOrders;
extern const QpAnswerPath<QpModelOrderGroup> kGetOrderDetailById;
extern const QpAnswerPath<QpModelPkgBase> kInvalidOrder;
extern const QpAnswerPath<QpModelPkgBase> kDeleteOrder;
extern const QpAnswerPath<QpModelPkgBase> kConfirmReceive;
extern const QpAnswerPath<QpModelOrderGroup> kDoOrderPaymentByIntegral;
extern const QpAnswerPath<QpModelCommonPkg> kDoBargainPaymentByIntegral;

}  // namespace QpApiOrder
