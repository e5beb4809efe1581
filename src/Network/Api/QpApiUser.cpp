/*
 * Defines the user paths: sign-in, sign-up and account changes, the user's record and identities,
 * the summary report and feedback.
 */
#include "QpApiUser.h"

namespace QpApiUser {

const QpAnswerPath<QpModelSignin> kSignin("app/interface/user/signin.do");
// Guest sign-in answers with the same model as a normal sign-in.
const QpAnswerPath<QpModelSignin> kGuestSignin("app/interface/user/guestSignin.do");
const QpAnswerPath<QpModelPkgBase> kGetVerifyCode("app/interface/user/getVerifyCode.do");
const QpAnswerPath<QpModelSignup> kSignup("app/interface/user/signup.do");
const QpAnswerPath<QpModelActivateUser> kActivateUser("app/interface/user/activateUser.do");
const QpAnswerPath<QpModelPkgBase> kResetPassword("app/interface/user/resetPassword.do");
// Its path lies under userInfo, whereas the sign-in, sign-up and reset paths lie under user.
const QpAnswerPath<QpModelPkgBase> kVerifyOldPhoneNo("app/interface/userInfo/verifyOldPhoneNo.do");
const QpAnswerPath<QpModelCommonPkg> kMergeAccount("app/interface/user/mergeAccount.do");
// POST caches only the answer whose interface name, the last path segment less its final three
// characters, is getUserInfo; so "getUserInfo.do" makes this the one answer read from and written
// to the disk cache.
const QpAnswerPath<QpModelGetUserInfo> kGetUserInfo("app/interface/userInfo/getUserInfo.do");
const QpAnswerPath<QpModelIdentityList> kGetUserList("app/interface/userInfo/getUserList.do");
const QpAnswerPath<QpModelPkgBase> kUpdateUserInfo("app/interface/userInfo/updateUserInfo.do");
const QpAnswerPath<QpModelSummaryReport> kGetSummaryReport("app/interface/report/getSummaryReport.do");
const QpAnswerPath<QpModelPkgBase> kChangePassword("app/interface/userInfo/changePassword.do");
const QpAnswerPath<QpModelPkgBase> kChangePhoneNo("app/interface/userInfo/changePhoneNo.do");
const QpAnswerPath<QpModelPkgBase> kFeedback("app/interface/feedback/feedback.do");

}  // namespace QpApiUser
