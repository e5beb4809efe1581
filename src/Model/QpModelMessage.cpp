/*
 * Maps a message page from "body.hasMore" and "body.pushMessageList", with each list element read
 * as a QpModelPushMessage; the head comes from the Extended base table.
 */
#include "QpModelMessage.h"

const QpModelClass& QpModelMessage::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelMessage>(
        "QpModelMessage", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelMessage::hasMore>("hasMore", "body.hasMore"),
            qpProperty<&QpModelMessage::pushMessageList>("pushMessageList", "body.pushMessageList"),
        });
    return cls;
}
