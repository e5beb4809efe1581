/*
 * Lays out one payment-type row from left to right: a fixed-size icon, a stretching column of name
 * over description, and a fixed-size check mark, on a white background at row height. setMethod,
 * called by the list's reload, sets icon, name and mark together, and a tap released inside the
 * row emits tapped, which the list turns into a selection.
 */
#include "QpPayMethordTableViewCell.h"
#include "QpTouch.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpPalette.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr int kIconSize = 26;
constexpr int kCheckSize = 18;
}

const QString QpPayMethordTableViewCell::kReuseIdentifier = u"cell"_s;

QpPayMethordTableViewCell::QpPayMethordTableViewCell(QWidget* parent) : QWidget(parent) {
    setObjectName(u"payMethordTableViewCell"_s);
    setFixedHeight(QpPalette::kRowHeight);
    // Without auto-fill the widget would not paint its background, and the white fill would not
    // show.
    setAutoFillBackground(true);
    QpPalette::fillBackground(this, QpPalette::kWhite);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(QpPalette::kMarginWide, 0, QpPalette::kMarginWide, 0);
    row->setSpacing(QpPalette::kHudMargin);
    m_icon = new QpImageView(this);
    m_icon->setObjectName(u"payImg"_s);
    m_icon->setContentMode(QpImageView::ContentMode::AspectFit);
    m_icon->setFixedSize(kIconSize, kIconSize);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_name = new QpLabel(this);
    m_name->setObjectName(u"payMethord"_s);
    m_name->setFontSize(QpPalette::kFontBody);
    m_name->setTextColor(QpPalette::kTextDark);
    // The description text is fixed here; setMethod never changes it, so every row shows the same
    // line whatever its method.
    m_description = new QpLabel(u"支付宝支持大额订单支付"_s, this);
    m_description->setObjectName(u"desLable"_s);
    m_description->setFontSize(QpPalette::kFontSmall);
    m_description->setTextColor(QpPalette::kTextGrey);
    texts->addWidget(m_name);
    texts->addWidget(m_description);
    m_check = new QpImageView(this);
    m_check->setObjectName(u"checkImage"_s);
    m_check->setContentMode(QpImageView::ContentMode::AspectFit);
    m_check->setFixedSize(kCheckSize, kCheckSize);
    row->addWidget(m_icon);
    // Stretch factor 1 gives the text column the spare width, pushing the check mark to the right
    // edge.
    row->addLayout(texts, 1);
    row->addWidget(m_check);
}

void QpPayMethordTableViewCell::setMethod(const QString& icon, const QString& name, bool selected) {
    // The provider's mark is bundled; any other method brings its icon's address from the server.
    if (icon.contains(u"://"_s)) cacheImageWithURL(m_icon, icon, QpImages::named(u"ic_default_mid_image"_s));
    else m_icon->setImage(QpImages::named(icon));
    m_name->setText(name);
    // Kept so isChecked reports the mark that was last drawn.
    m_checked = selected;
    m_check->setImage(QpImages::named(selected ? u"ic_selected_cy"_s : u"ic_selected_cg"_s));
}

void QpPayMethordTableViewCell::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // The base handler runs first; tapped fires only when the release lands inside the row and
    // QpTouch::isTap accepts the event, so a press dragged off the row selects nothing.
    if (rect().contains(event->position().toPoint()) && QpTouch::isTap(event)) Q_EMIT tapped();
}
