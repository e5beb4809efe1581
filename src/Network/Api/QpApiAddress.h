#pragma once
#include "QpModelUserAddress.h"
#include "QpTypedRequest.h"

// Delivery addresses.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiAddress {

extern const QpAnswerPath<QpModelUserAddress> kGetUserAddressList;
extern const QpAnswerPath<QpModelUserAddress> kAddUserAddress;
extern const QpAnswerPath<QpModelUserAddress> kUpdateUserAddress;
extern const QpAnswerPath<QpModelUserAddress> kDelUserAddress;

}  // namespace QpApiAddress
