// A message of the message centre, as the server sends it and as a row of the table Message: every key
// of the table is also the column name. The Base64 fields are kept encoded. isExpend is the message
// centre's own state (cell expanded) and is neither mapped nor stored.
#pragma once

#include "QpModelBase.h"

class QpModelPushMessage : public QpModelDerived<QpModelPushMessage, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber messageId;
    QpNumber messageType;
    QpText messageTitle;
    QpText messageTitleB64;
    QpText messageContentB64;
    QpText messagePic;
    QpText messageDataB64;
    QpText messageSenderId;
    QpText messageSenderName;
    QpText ctime;
    QpText userId;
    QpNumber expireTime;
    QpNumber ctimeLong;
    bool isRead = false;
    bool isPull = false;
    bool isHandle = false;
    bool isDelete = false;
    bool isExpend = false;
};
