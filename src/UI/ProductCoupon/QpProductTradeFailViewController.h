#pragma once
#include "QpProductTradeErrorPage.h"

// The page of a code the server refused as failed (any other error type).
class QpProductTradeFailViewController : public QpProductTradeErrorPage {
    Q_OBJECT
public:
    explicit QpProductTradeFailViewController(QWidget* parent = nullptr);
};
