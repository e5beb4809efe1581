/*
 * Builds the search box from an inner box holding the magnifier, the placeholder label and a
 * button covering the whole box. The button is made last and raised on each resize, so taps land
 * on it, and its clicked signal is forwarded as the widget's own. resizeEvent places every child
 * by hand from the current size.
 */
#include "QpNaviSearchBox.h"
#include "QpBorderIBnspectable.h"
#include "QpButton.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpPalette.h"

using namespace Qt::StringLiterals;

QpNaviSearchBox::QpNaviSearchBox(const QString& placeholder, QWidget* parent) : QWidget(parent) {
    setObjectName(u"qpNaviSearchBox"_s);
    m_box = new QWidget(this);
    m_box->setAttribute(Qt::WA_StyledBackground, true);
    setBoxLook(m_box);

    m_image = new QpImageView(QpImages::named(u"ic_search_gray"_s), m_box);
    m_image->setContentMode(QpImageView::ContentMode::AspectFit);
    m_label = new QpLabel(m_box);
    m_label->setObjectName(u"qpNaviSearchLabel"_s);
    m_label->setFontSize(QpPalette::kFontBody);
    m_label->setTextColor(QpPalette::kTextGrey);
    const QString trimmed = placeholder.trimmed();
    // Blankness is tested on the trimmed text, but a non-blank placeholder is shown with its
    // spaces kept.
    m_label->setText(trimmed.isEmpty() ? u"输入关键字搜索"_s : placeholder);
    m_button = new QpButton(m_box);
    connect(m_button, &QAbstractButton::clicked, this, &QpNaviSearchBox::clicked);
}

void QpNaviSearchBox::setBoxLook(QWidget* box) {
    QpPalette::fillBackground(box, QpPalette::kWhite);
    setCornerRadius(box, qint64(QpPalette::kRadiusSmall));
    setBorderWidth(box, 1);
    setBorderColor(box, QpPalette::kBorderGrey);
}

QString QpNaviSearchBox::placeholderText() const { return m_label->text(); }

void QpNaviSearchBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QRect box(0, 8, width(), qMax(0, height() - 16));
    m_box->setGeometry(box);
    // At the 44-point height hint the box is 28 high, the magnifier is 16 square at (6, 6), and
    // the label starts at x 26, vertically centred.
    const int side = qMax(0, box.height() - 12);
    m_image->setGeometry(6, 6, side, side);
    const int labelX = 6 + side + 4;
    const int labelH = m_label->sizeHint().height();
    m_label->setGeometry(labelX, (box.height() - labelH) / 2, qMax(0, box.width() - labelX - 6), labelH);
    m_button->setGeometry(0, 0, box.width(), box.height());
    m_button->raise();
}
