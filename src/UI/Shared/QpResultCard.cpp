#include "QpResultCard.h"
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
    layout->addWidget(result.text);
    layout->addSpacing(QpPalette::kMarginWide);
    layout->addWidget(result.button);
    outer->addWidget(card);
    outer->addStretch();
    return result;
}
