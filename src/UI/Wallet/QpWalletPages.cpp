/*
 * Helpers shared by the wallet pages: one sets up a navigation bar with Back and a Home entry
 * under More, and the other formats a points record as a signed amount.
 */
#include "QpWalletPages.h"

#include "QpBaseViewController.h"
#include "QpModelWelfareRecordItem.h"
#include "QpMoney.h"

using namespace Qt::StringLiterals;

namespace QpWalletPages {

void setBackAndHomeBar(QpBaseViewController* screen, const QString& title) {
    // A null screen is ignored.
    if (!screen) return;
    screen->setNaviMoreItems({QpNaviMoreCode::Home});
    screen->setNavigationTitle(QpNaviTitle(title), QpNaviTitleStyle::Text, QpNaviBackItem(0),
                               QpNaviItems{QpNaviItemCode::Back}, QpNaviItems{QpNaviItemCode::More},
                               [](unsigned, int) { return false; });
}

QString recordAmount(const QpModelWelfareRecordItem& record) {
    // Any igcgInout above zero gives "+", and zero or below gives "-"; igcgIntegral is counted in
    // cents, so 1250 stands for 12.50.
    const QString sign = record.igcgInout > 0 ? u"+"_s : u"-"_s;
    return sign + QpMoney::fromCents(record.igcgIntegral).toString();
}

}  // namespace QpWalletPages
