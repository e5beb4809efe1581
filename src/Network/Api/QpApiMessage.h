#pragma once
#include "QpModelMessage.h"
#include "QpTypedRequest.h"

// Pushed messages.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiMessage {

extern const QpAnswerPath<QpModelMessage> kGetPushMessageList;

}  // namespace QpApiMessage
