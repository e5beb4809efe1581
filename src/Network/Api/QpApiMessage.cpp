/*
 * Defines the single pushed-message path and its answer model.
 */
#include "QpApiMessage.h"

namespace QpApiMessage {

const QpAnswerPath<QpModelMessage> kGetPushMessageList("app/interface/pushmessage/getPushMessageList.do");

}  // namespace QpApiMessage
