/*
 * Builds the white result card on a grey page and returns the pointers to its parts so the page
 * can fill the texts and connect the buttons. Both public builders and buildWithValue go through
 * buildCard. It creates the card's widgets in one fixed top-to-bottom order: mark, headline,
 * optional value, text, a gap, the button and the optional second button. Parts that are not asked
 * for keep their null defaults in the returned struct, so callers must check picture, value and
 * secondButton before using them.
 */
#include "QpResultCard.h"
#include "QpBorderIBnspectable.h"
#include "QpButton.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpPalette.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Side of the check icon after scaling.
constexpr int kMarkSize = 48;
// Side of the square picture view shown in place of the check mark.
constexpr int kPictureSize = 120;
}

// Passes an empty second title, so this form never gets a second button or a picture.
QpResultCard QpResultCard::build(QWidget* page, const QString& buttonTitle) { return build(page, buttonTitle, QString(), false); }

QpResultCard QpResultCard::build(QWidget* page, const QString& buttonTitle, const QString& secondTitle, bool withPicture) {
    return buildCard(page, buttonTitle, secondTitle, withPicture, false);
}

// Never has a picture; a second button is added only when secondButtonTitle is non-empty.
QpResultCard QpResultCard::buildWithValue(QWidget* page, const QString& buttonTitle, const QString& secondButtonTitle) {
    return buildCard(page, buttonTitle, secondButtonTitle, false, true);
}

QpResultCard QpResultCard::buildCard(QWidget* page, const QString& buttonTitle, const QString& secondTitle, bool withPicture,
                                     bool withValue) {
    QpPalette::fillBackground(page, QpPalette::kPageGrey);
    // The page's own layout has no margins or spacing, so the card runs edge to edge at the top.
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* card = new QWidget(page);
    QpPalette::fillBackground(card, QpPalette::kWhite);
    auto* layout = new QVBoxLayout(card);
    // Wide margins at the sides, and double that above and below the card's content.
    layout->setContentsMargins(QpPalette::kMarginWide, QpPalette::kMarginWide * 2, QpPalette::kMarginWide,
                               QpPalette::kMarginWide * 2);
    layout->setSpacing(QpPalette::kHudMargin);

    QpResultCard result;
    QWidget* mark = nullptr;
    // The picture replaces the check mark in the same top slot, so a card has exactly one of the
    // two.
    if (withPicture) {
        result.picture = new QpImageView(card);
        result.picture->setObjectName(u"productImage"_s);
        result.picture->setContentMode(QpImageView::ContentMode::AspectFit);
        result.picture->setFixedSize(kPictureSize, kPictureSize);
        mark = result.picture;
    } else {
        auto* check = new QpLabel(card);
        // The icon is scaled to 48×48 while keeping its aspect ratio, so a non-square icon fits
        // inside that box.
        check->setPixmap(QpImages::pixmap(u"ic_selected_y"_s)
                             .scaled(kMarkSize, kMarkSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        check->setTextAlignment(Qt::AlignCenter);
        mark = check;
    }
    result.headline = new QpLabel(card);
    result.headline->setFontSize(QpPalette::kFontLargeTitle, true);
    result.headline->setTextColor(QpPalette::kTextDark);
    result.headline->setTextAlignment(Qt::AlignCenter);
    result.text = new QpLabel(card);
    result.text->setFontSize(QpPalette::kFontBody);
    result.text->setTextAlignment(Qt::AlignCenter);
    result.button = new QpButton(buttonTitle, card);
    result.button->setFontSize(QpPalette::kFontCaption);
    result.button->setFixedHeight(QpPalette::kButtonRowHeight);
    result.button->setTitleColor(QpPalette::kTextOnAccent);
    result.button->setBackgroundColor(QpPalette::kBrandRed);
    // The mark is centred on its own; the labels and buttons below span the card's full inner
    // width.
    layout->addWidget(mark, 0, Qt::AlignHCenter);
    layout->addWidget(result.headline);
    // The value label sits between the headline and the text, so text still comes directly before
    // the button gap.
    if (withValue) {
        result.value = new QpLabel(card);
        result.value->setFontSize(QpPalette::kFontHeadline, true);
        result.value->setTextColor(QpPalette::kBrandRed);
        result.value->setTextAlignment(Qt::AlignCenter);
        layout->addWidget(result.value);
    }
    layout->addWidget(result.text);
    layout->addSpacing(QpPalette::kMarginWide);
    layout->addWidget(result.button);
    // An empty second title is how callers ask for no second button.
    if (!secondTitle.isEmpty()) {
        result.secondButton = new QpButton(secondTitle, card);
        result.secondButton->setFontSize(QpPalette::kFontCaption);
        result.secondButton->setFixedHeight(QpPalette::kButtonRowHeight);
        result.secondButton->setTitleColor(QpPalette::kBrandRed);
        result.secondButton->setBackgroundColor(QpPalette::kWhite);
        // The outline comes from a border on a white background with red title text, the reverse
        // of the filled first button.
        setBorderWidth(result.secondButton, 1);
        setBorderColor(result.secondButton, QpPalette::kBrandRed);
        layout->addWidget(result.secondButton);
    }
    outer->addWidget(card);
    // The stretch takes the leftover height, so the card keeps its content height at the top
    // instead of filling the page.
    outer->addStretch();
    return result;
}
