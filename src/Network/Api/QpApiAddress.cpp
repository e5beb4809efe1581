/*
 * Defines the four delivery-address paths; all of them answer with the same address model.
 */
#include "QpApiAddress.h"

namespace QpApiAddress {

// POST appends this path to the client's base URL unchanged.
const QpAnswerPath<QpModelUserAddress> kGetUserAddressList("app/interface/userInfo/getUserAddressList.do");
const QpAnswerPath<QpModelUserAddress> kAddUserAddress("app/interface/userInfo/addUserAddress.do");
const QpAnswerPath<QpModelUserAddress> kUpdateUserAddress("app/interface/userInfo/updateUserAddress.do");
const QpAnswerPath<QpModelUserAddress> kDelUserAddress("app/interface/userInfo/delUserAddress.do");

}  // namespace QpApiAddress
