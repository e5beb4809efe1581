#pragma once
#include <QString>

class QpBaseViewController;
class QpModelMyWallet;
class QpModelWelfareRecordItem;

// What the wallet's pages share.
namespace QpWalletPages {

// The bar of the points and transfer pages: the title as text, the back item on the left and the
// more item on the right whose menu holds only the way home.
void setBackAndHomeBar(QpBaseViewController* screen, const QString& title);

// A record's amount as the history shows it: "+" for points received, "-" for points spent, then
// the points (kept in hundredths) with two decimals: 12345 received reads "+123.45".
QString recordAmount(const QpModelWelfareRecordItem& record);

}  // namespace QpWalletPages
