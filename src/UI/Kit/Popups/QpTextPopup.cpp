/*
 * Builds the text pop-up card once, in the constructor: a white background, then a title label, a
 * wrapping body label and the accent close button, stacked in one vertical column. The column's
 * margins come from the palette and the title gap from the given Look.
 */
#include "QpTextPopup.h"
#include "QpButton.h"
#include "QpLabel.h"
#include "QpPage.h"
#include "QpPalette.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QpTextPopup::QpTextPopup(QWidget* parent, const QString& name, const QString& titleName, const QString& textName,
                         const Look& look)
    : QWidget(parent) {
    setObjectName(name);
    QpPalette::fillBackground(this, QpPalette::kWhite);
    m_title = QpPage::label(this, QpPalette::kFontTitle, QpPalette::kTextDark,
                            (look.boldTitle ? QpPage::Bold : QpPage::Plain) | QpPage::PassesTaps, titleName);
    // The title keeps the Look's fixed height and has an ignored horizontal size policy, so a long
    // title never widens the card. The text gets stretch 1, so it takes all the height left over.
    m_title->setFixedHeight(look.titleHeight);
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_text = QpPage::label(this, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::Wraps | QpPage::PassesTaps, textName);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_close = QpPage::accentButton(this, u"关闭"_s, u"introClose"_s);
    m_close->setFixedHeight(QpPalette::kButtonRowHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(QpPalette::kMargin * 2, QpPalette::kHudMargin, QpPalette::kMargin * 2, QpPalette::kHudMargin);
    column->setSpacing(0);
    column->addWidget(m_title);
    column->addSpacing(look.titleGap);
    column->addWidget(m_text, 1);
    column->addSpacing(QpPalette::kHudMargin);
    column->addWidget(m_close);
}
