#pragma once
#include "QpProductTradeErrorPage.h"

// The page of a code the server refused as invalid (error type 1 or 2).
class QpProductTradeInvalidViewController : public QpProductTradeErrorPage {
    Q_OBJECT
public:
    explicit QpProductTradeInvalidViewController(QWidget* parent = nullptr);
};
