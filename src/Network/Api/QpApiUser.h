#pragma once
#include "QpModelActivateUser.h"
#include "QpModelCommonPkg.h"
#include "QpModelGetUserInfo.h"
#include "QpModelIdentityList.h"
#include "QpModelPkgBase.h"
#include "QpModelSignin.h"
#include "QpModelSignup.h"
#include "QpModelSummaryReport.h"
#include "QpTypedRequest.h"

// Sign-in, sign-up and activation, verification codes, password reset, account merge, the user's
// record and identities, the password and phone-number changes, feedback and the summary report.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiUser {

extern const QpAnswerPath<QpModelSignin> kSignin;
extern const QpAnswerPath<QpModelSignin> kGuestSignin;
extern const QpAnswerPath<QpModelPkgBase> kGetVerifyCode;
extern const QpAnswerPath<QpModelSignup> kSignup;
extern const QpAnswerPath<QpModelActivateUser> kActivateUser;
extern const QpAnswerPath<QpModelPkgBase> kResetPassword;
extern const QpAnswerPath<QpModelPkgBase> kVerifyOldPhoneNo;
extern const QpAnswerPath<QpModelCommonPkg> kMergeAccount;
extern const QpAnswerPath<QpModelGetUserInfo> kGetUserInfo;
extern const QpAnswerPath<QpModelIdentityList> kGetUserList;
extern const QpAnswerPath<QpModelPkgBase> kUpdateUserInfo;
extern const QpAnswerPath<QpModelSummaryReport> kGetSummaryReport;
extern const QpAnswerPath<QpModelPkgBase> kChangePassword;
extern const QpAnswerPath<QpModelPkgBase> kChangePhoneNo;
extern const QpAnswerPath<QpModelPkgBase> kFeedback;

}  // namespace QpApiUser
