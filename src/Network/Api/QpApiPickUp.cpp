/*
 * Defines the pick-up list path and the quick pick-up path, each with its own answer model.
 */
#include "QpApiPickUp.h"

namespace QpApiPickUp {

const QpAnswerPath<QpModelPickUp> kGetPickUPList("app/interface/pickup/getPickUPList.do");
const QpAnswerPath<QpParamQuickPickUp> kQuickPickup("app/interface/pickup/quickPickup.do");

}  // namespace QpApiPickUp
