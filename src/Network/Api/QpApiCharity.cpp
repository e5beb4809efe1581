#include "QpApiCharity.h"

namespace QpApiCharity {

const QpAnswerPath<QpModelPayDonateBack> kCreatePublicWelfare("app/interface/publicWelfare/createPublicWelfare.do");

}  // namespace QpApiCharity
