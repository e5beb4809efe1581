/*
 * Fills product rows. fill takes an Outlets set, in which any null member is skipped, and a
 * product item, then sets the picture, the texts, the two prices and the delivery badges.
 * priceToPay and setDeliveryBadges can also be used on their own, apart from fill.
 */
#include "QpProductRowFill.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabelMutableString.h"
#include "QpModelProductItem.h"
#include "QpPalette.h"
#include "QpUtility.h"
#include <QFont>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {
// Centres the text in the accent text colour over the given ground, and auto-fill makes that
// ground paint. The badge is shown because setDeliveryBadges may have hidden it for an earlier
// product.
void setBadge(QLabel* label, const QString& text, const QColor& ground) {
    if (!label) return;
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, ground);
    palette.setColor(QPalette::WindowText, QpPalette::kTextOnAccent);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->show();
}

void setText(QLabel* label, const QString& text) {
    if (label) label->setText(text);
}
}  // namespace

QpMoney QpProductRowFill::priceToPay(const QpModelProduct* product, const QpModelDiscount* discount) {
    // For example, a member price of 8.00 and a sale price of 10.00 give 8.00. Without a discount,
    // or one with no member price, this gives 10.00, and without a product it gives a default
    // QpMoney.
    if (discount && discount->memberPrice.has()) return discount->memberPrice.money();
    return product ? product->salePrice.money() : QpMoney();
}

void QpProductRowFill::setDeliveryBadges(QLabel* first, QLabel* second, bool canPickUp, bool canPost) {
    const QString pickUp = u"提"_s;
    const QString post = u"快"_s;
    if (canPickUp && canPost) {
        setBadge(first, pickUp, QpPalette::kBrandRed);
        setBadge(second, post, QpPalette::kExpressGreen);
        return;
    }
    // The second badge is hidden whenever both are not offered, so a single option always lands in
    // the first badge.
    if (second) second->hide();
    if (canPickUp) setBadge(first, pickUp, QpPalette::kBrandRed);
    else if (canPost) setBadge(first, post, QpPalette::kExpressGreen);
    else if (first) first->hide();
}

void QpProductRowFill::fill(const Outlets& o, const QpModelProductItem& item) {
    const QpModelProduct& product = *item.product;   // an empty product when the row has none

    if (o.productImage) {
        const QImage placeholder = QpImages::named(u"ic_default_mid_image"_s);
        o.productImage->setImage(placeholder);
        const QString url = product.imageUrl.toString();
        // A blank address leaves the placeholder and starts no load.
        if (!QpIsBlank(url)) cacheImageWithURL(o.productImage, url, placeholder);
    }

    // listStyle 1 is a standard listing and shows the sold count; any other value shows the end
    // time and makes nostandDes visible.
    const bool standard = product.listStyle.toInt() == 1;
    setText(o.soldCountLable, standard ? u"已售：%1"_s.arg(product.saleCount.toInt())
                                       : u"限:%1"_s.arg(product.endTime.toString()));
    if (o.nostandDes) o.nostandDes->setVisible(!standard);

    setText(o.titleLable, product.productName.toString());
    setText(o.subtitleLable, product.introduction.toString());
    // The introduction goes into both the subtitle and nostandDes, and nostandDes is visible only
    // for the non-standard listings.
    setText(o.nostandDes, product.introduction.toString());

    if (o.originePrice) {
        // The original price is struck through in the small grey font.
        setTailStrikeString(o.originePrice, product.price.money().toString(),
                            QpPalette::kTextGrey, QpPalette::font(QpPalette::kFontSmall));
    }
    // item.discount.get() is null when the item has no discount, and priceToPay then uses the sale
    // price.
    setText(o.discountPrice, priceToPay(&product, item.discount.get()).toString());
    setText(o.merchantNameLable, product.merchantName.toString());
    setDeliveryBadges(o.firstIconLable, o.secondIconLable, product.canPickUp.toBool(), product.canPost.toBool());
}
