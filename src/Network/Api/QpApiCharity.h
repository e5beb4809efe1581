#pragma once
#include "QpModelPayDonateBack.h"
#include "QpTypedRequest.h"

// Donations.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiCharity {

extern const QpAnswerPath<QpModelPayDonateBack> kCreatePublicWelfare;

}  // namespace QpApiCharity
