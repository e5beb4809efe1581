#pragma once
#include "QpMoney.h"

class QLabel;
class QpImageView;
class QpModelDiscount;
class QpModelProduct;
class QpModelProductItem;

// How a product is shown wherever it appears as a row (the product list, a merchant's products) and
// the parts the product page shares with the rows: the price to pay and the delivery badges.
namespace QpProductRowFill {

// The price a buyer pays: the discount's member price when the discount has one, else the sale price.
QpMoney priceToPay(const QpModelProduct* product, const QpModelDiscount* discount);

// "提" on red for pick-up and "快" on green for express: both offered fill both labels in that order,
// one fills the first label and hides the second, none hides both.
void setDeliveryBadges(QLabel* first, QLabel* second, bool canPickUp, bool canPost);

// The labels of a product row; a row without one of them leaves it out (null).
struct Outlets {
    QpImageView* productImage = nullptr;
    QLabel* soldCountLable = nullptr;
    QLabel* nostandDes = nullptr;
    QLabel* titleLable = nullptr;
    QLabel* subtitleLable = nullptr;
    QLabel* originePrice = nullptr;
    QLabel* discountPrice = nullptr;
    QLabel* merchantNameLable = nullptr;
    QLabel* firstIconLable = nullptr;
    QLabel* secondIconLable = nullptr;
};

// Fills a row: the picture (placeholder "ic_default_mid_image" until the product's picture loads),
// "已售：%d" for a standard listing or "限:%@" with the description for the others, the name and
// description, the original price struck through in grey, the price to pay, the merchant and the
// delivery badges.
void fill(const Outlets& outlets, const QpModelProductItem& item);

}  // namespace QpProductRowFill
