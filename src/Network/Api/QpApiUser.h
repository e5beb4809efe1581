#pragma once
#include "QpModelGetUserInfo.h"
#include "QpModelIdentityList.h"
#include "QpModelPkgBase.h"
#include "QpModelSignin.h"
#include "QpModelSummaryReport.h"
#include "QpTypedRequest.h"

// Sign-in, the user's record and identities, and the summary report.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiUser {

extern const QpAnswerPath<QpModelSignin> kSignin;
extern const QpAnswerPath<QpModelSignin> kGuestSignin;
extern const QpAnswerPath<QpModelGetUserInfo> kGetUserInfo;
extern const QpAnswerPath<QpModelIdentityList> kGetUserList;
extern const QpAnswerPath<QpModelPkgBase> kUpdateUserInfo;
extern const QpAnswerPath<QpModelSummaryReport> kGetSummaryReport;

}  // namespace QpApiUser
