#pragma once
#include "QpModelOrderGroup.h"
#include <QString>

// What the standard order detail shows for an order's delivery way and status: the status text, the
// order information, the amount of the price line, the action buttons and the action bar.
struct QpStandOrderStatus {
    struct Button {
        bool unchanged = false;   // the button keeps what it showed
        bool shown = false;
        QString title;
        int style = 0;            // 0 filled, 1 outlined
    };
    bool applies = false;         // false for a delivery way other than express (1) and pick-up (2)
    QString statusText;
    QString information;
    QString priceAmount;          // the amount of "实付款（可开票）：%.2f"
    Button first, second;
    bool buttonViewShown = true;  // false: the merchant-code input shows in the bar instead
    bool barShown = true;
    int bottom = 0;               // 0 keeps the bar in view, -49 moves it out
    bool fillsPickUpCode = false; // the pick-up rows that fill the code label

    static QpStandOrderStatus of(const QpModelOrderGroup& group);
    // The order information by its key ('A' to 'K').
    static QString informationText(const QpModelOrderGroup& group, char key, bool pickUp);
    static QString priceLine(const QString& amount) { return QStringLiteral("实付款（可开票）：") + amount; }
};
