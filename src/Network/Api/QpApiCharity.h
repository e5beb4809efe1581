#pragma once
#include "QpModelCharityDetail.h"
#include "QpModelCharityHome.h"
#include "QpModelCharityMine.h"
#include "QpModelPayDonateBack.h"
#include "QpTypedRequest.h"

// Charity projects, their details, donations and the donations of the user.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiCharity {

extern const QpAnswerPath<QpModelPayDonateBack> kCreatePublicWelfare;
extern const QpAnswerPath<QpModelCharityHome> kGetPublicWelfareHome;
extern const QpAnswerPath<QpModelCharityDetail> kGetPublicWelfareDetail;
extern const QpAnswerPath<QpModelCharityMine> kMyPublicWelfare;

}  // namespace QpApiCharity
