/*
 * A favourite-store cell: a white panel in the content view carries the shared store row and a
 * hidden stamp. configCell fills the row and shows the stamp for a disabled store. resizeEvent
 * sizes the panel to the content width and the fixed height, lays out the row in it, and then
 * places the stamp.
 */
#include "QpFavoriteShopCell.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpModelStoreItem.h"
#include "QpPalette.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kInvalid = 44;
}

QpFavoriteShopCell::QpFavoriteShopCell() : QpTableViewCell(Style::Default, kIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    m_panel = new QWidget(contentView());
    QpPalette::fillBackground(m_panel, QpPalette::kWhite);
    m_row.build(m_panel);
    m_invalid = new QpImageView(m_panel);
    m_invalid->setObjectName(u"ibInvalid"_s);
    m_invalid->setImage(QpImages::named(u"ic_invalid"_s));
    m_invalid->hide();
}

void QpFavoriteShopCell::configCell(const QpModelStoreItem& store) {
    m_row.fill(store);
    m_invalid->setVisible(store.disabled);
}

void QpFavoriteShopCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    const int w = contentView()->width();
    m_panel->setGeometry(0, 0, w, kHeight);
    m_row.layout(w, kHeight);
    // The stamp is centred vertically, (80 - 44) / 2 = 18, and kept left of the right edge by the
    // HUD margin plus two wide margins.
    m_invalid->setGeometry(w - QpPalette::kHudMargin - kInvalid - QpPalette::kMarginWide * 2, (kHeight - kInvalid) / 2,
                           kInvalid, kInvalid);
}
