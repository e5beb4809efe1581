#include "QpApiUser.h"

namespace QpApiUser {

const QpAnswerPath<QpModelSignin> kSignin("app/interface/user/signin.do");
const QpAnswerPath<QpModelSignin> kGuestSignin("app/interface/user/guestSignin.do");
const QpAnswerPath<QpModelGetUserInfo> kGetUserInfo("app/interface/userInfo/getUserInfo.do");
const QpAnswerPath<QpModelIdentityList> kGetUserList("app/interface/userInfo/getUserList.do");
const QpAnswerPath<QpModelPkgBase> kUpdateUserInfo("app/interface/userInfo/updateUserInfo.do");
const QpAnswerPath<QpModelSummaryReport> kGetSummaryReport("app/interface/report/getSummaryReport.do");

}  // namespace QpApiUser
