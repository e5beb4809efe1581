#include "QpResultCard.h"
#include "QpBorderIBnspectable.h"
#include "QpButton.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpPalette.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr int kMarkSize = 48;
}

QpResultCard QpResultCard::build(QWidget* page, const QString& buttonTitle) {
    return buildCard(page, buttonTitle, nullptr);
}

QpResultCard QpResultCard::buildWithValue(QWidget* page, const QString& buttonTitle, const QString& secondButtonTitle) {
    return buildCard(page, buttonTitle, &secondButtonTitle);
}

QpResultCard QpResultCard::buildCard(QWidget* page, const QString& buttonTitle, const QString* secondButtonTitle) {
    QpPalette::fillBackground(page, QpPalette::kPageGrey);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* card = new QWidget(page);
    QpPalette::fillBackground(card, QpPalette::kWhite);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(QpPalette::kMarginWide, QpPalette::kMarginWide * 2, QpPalette::kMarginWide,
                               QpPalette::kMarginWide * 2);
    layout->setSpacing(QpPalette::kHudMargin);

    QpResultCard result;
    auto* mark = new QpLabel(card);
    mark->setPixmap(QpImages::pixmap(u"ic_selected_y"_s)
                        .scaled(kMarkSize, kMarkSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    mark->setTextAlignment(Qt::AlignCenter);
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
    layout->addWidget(mark);
    layout->addWidget(result.headline);
    if (secondButtonTitle) {
        result.value = new QpLabel(card);
        result.value->setFontSize(QpPalette::kFontHeadline, true);
        result.value->setTextColor(QpPalette::kBrandRed);
        result.value->setTextAlignment(Qt::AlignCenter);
        layout->addWidget(result.value);
    }
    layout->addWidget(result.text);
    layout->addSpacing(QpPalette::kMarginWide);
    layout->addWidget(result.button);
    if (secondButtonTitle) {
        result.secondButton = new QpButton(*secondButtonTitle, card);
        result.secondButton->setFontSize(QpPalette::kFontCaption);
        result.secondButton->setFixedHeight(QpPalette::kButtonRowHeight);
        result.secondButton->setTitleColor(QpPalette::kBrandRed);
        result.secondButton->setBackgroundColor(QpPalette::kWhite);
        setBorderWidth(result.secondButton, 1);
        setBorderColor(result.secondButton, QpPalette::kBrandRed);
        layout->addWidget(result.secondButton);
    }
    outer->addWidget(card);
    outer->addStretch();
    return result;
}
