// The delivery, pick-up and invoice details of an order: the recipient and address, the carrier and
// waybill, the chosen pick-up time and code, and the invoice kind, title and content.
#pragma once

#include "QpModelPkgBase.h"

class QpOrderPostModel : public QpModelDerived<QpOrderPostModel, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText regionFullName;
    QpText address;
    QpText fullName;
    QpText phoneNo;
    QpText expressName;
    QpText expressOrderNo;
    QpText pickUpTime;
    QpText pickUpCode;
    QpText forceConfirmTime;
    QpText handleTime;
    QpText receiptType;
    QpText receiptTitle;
    QpText receiptContent;
    QpText starPickUpCode;
    QpText postcode;
};
