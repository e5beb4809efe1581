/*
 * Defines the charity paths, each with its own answer model.
 */
#include "QpApiCharity.h"

namespace QpApiCharity {

// Only this path here passes QpPathMoves::Money; the three reads leave it out.
const QpAnswerPath<QpModelPayDonateBack> kCreatePublicWelfare("app/interface/publicWelfare/createPublicWelfare.do", QpPathMoves::Money);
const QpAnswerPath<QpModelCharityHome> kGetPublicWelfareHome("app/interface/publicWelfare/getPublicWelfareHome.do");
const QpAnswerPath<QpModelCharityDetail> kGetPublicWelfareDetail("app/interface/publicWelfare/getPublicWelfareDetail.do");
const QpAnswerPath<QpModelCharityMine> kMyPublicWelfare("app/interface/publicWelfare/myPublicWelfare.do");

}  // namespace QpApiCharity
