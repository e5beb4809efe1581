/*
 * Builds the recharge option tiles on a two-column grid and sends taps back to the page.
 * setOptions stores the list, deletes the previous tiles and builds one button per option; each
 * button's frame colour, charge colour and background come from isAvailable, which asks the page's
 * rule at build time. refresh rebuilds from the stored list, so a changed rule only shows after it
 * is called. A tile click goes through tap, which checks availability again against the current
 * rule before calling the choice callback with the index. The rule should be set before
 * setOptions, since without a rule every option is drawn unavailable.
 */
#include "QpRechargeOptionGrid.h"

#include "QpBorderIBnspectable.h"
#include "QpButton.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpUtility.h"
#include "QpViewTag.h"

#include <QGridLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Margin between each tile's edge and its frame on all four sides; with zero grid spacing,
// neighbouring frames end up 10 apart.
constexpr int kInset = 5;

// Makes a centred label created with the PassesTaps option and marks it with one of the grid's Tag
// values.
QpLabel* tileLabel(QWidget* parent, qreal size, int tag) {
    QpLabel* label = QpPage::label(parent, size, QpPalette::kTextDark, QpPage::PassesTaps);
    label->setAlignment(Qt::AlignCenter);
    QpViewTag::setTag(label, tag);
    return label;
}

}  // namespace

QpRechargeOptionGrid::QpRechargeOptionGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(u"optionGrid"_s);
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
}

// An index out of range is never available, so every index is unavailable on an empty list; with
// no rule set, no option is available.
bool QpRechargeOptionGrid::isAvailable(int index) const {
    if (index < 0 || index >= m_options.size()) return false;
    return m_rule && m_rule(m_options.at(index));
}

// Availability is checked again at tap time, so a tile drawn available does nothing once the rule
// turns it down, even before refresh.
void QpRechargeOptionGrid::tap(int index) {
    if (!isAvailable(index)) return;
    if (m_choice) m_choice(index);
}

void QpRechargeOptionGrid::setOptions(const QpModelList<QpModelRechargeOption>& options) {
    m_options = options;
    // Tiles are held through QPointer, so a tile already destroyed gives null here, and deleting
    // null does nothing.
    for (const QPointer<QpButton>& tile : std::as_const(m_tiles))
        delete tile.data();
    m_tiles.clear();
    for (int i = 0; i < options.size(); ++i) {
        const QpModelRechargeOption& option = options.at(i);
        // Read once, when the tile is built; a later change in the rule does not recolour the tile
        // until refresh or setOptions.
        const bool available = isAvailable(i);
        auto* tile = new QpButton(this);
        tile->setObjectName(u"optionTile%1"_s.arg(i));
        tile->setFixedHeight(kTileHeight);
        auto* frame = new QWidget(tile);
        // The frame and its layers lie on top of the button; letting mouse events pass through
        // them keeps clicks reaching the tile.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        QpViewTag::setTag(frame, kFrame);
        setBorderWidth(frame, 2);
        setBorderColor(frame, available ? QpPalette::kBrandRed : QpPalette::kBorderGrey);
        auto* stack = new QVBoxLayout(tile);
        stack->setContentsMargins(kInset, kInset, kInset, kInset);
        stack->addWidget(frame);

        // The background and the texts share the frame's one cell, the background underneath.
        auto* layers = new QGridLayout(frame);
        layers->setContentsMargins(0, 0, 0, 0);
        auto* background = new QpImageView(frame);
        QpViewTag::setTag(background, kBackground);
        background->setAttribute(Qt::WA_TransparentForMouseEvents);
        background->setImage(QpImages::named(available ? u"ic_zc_bgl"_s : u"ic_zc_bgl_gray"_s));
        background->setContentMode(QpImageView::ContentMode::ScaleToFill);
        layers->addWidget(background, 0, 0);
        auto* inside = new QVBoxLayout;
        inside->setContentsMargins(0, 0, 0, 0);
        inside->setSpacing(0);
        QpLabel* face = tileLabel(frame, QpPalette::kFontCaption, kFaceValue);
        face->setText(option.price.money().toString());
        inside->addWidget(face);
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        line->addStretch();
        QpLabel* charge = tileLabel(frame, QpPalette::kFontSmall, kCharge);
        const QString sale = option.salePrice.money().toString();
        // Two styles are passed to setLableString; the second colour is the brand red only on an
        // available tile and dark otherwise.
        setLableString(charge, u"实付"_s + sale, QpPalette::kTextDark, 2, QpPalette::font(QpPalette::kFontSmall),
                       available ? QpPalette::kBrandRed : QpPalette::kTextDark, QpPalette::font(QpPalette::kFontSmall));
        line->addWidget(charge);
        const QString discountInfo = option.discountInfo.toString();
        QpLabel* discount = tileLabel(frame, QpPalette::kFontSmall, kDiscount);
        // A blank discount leaves the label empty rather than showing "()"; any other text is
        // wrapped in parentheses.
        discount->setText(QpIsBlank(discountInfo) ? QString() : u"(%1)"_s.arg(discountInfo));
        line->addWidget(discount);
        line->addStretch();
        inside->addLayout(line);
        layers->addLayout(inside, 0, 0);
        // Tiles fill the grid row by row: index 0 goes to (0,0), 1 to (0,1) and 2 to (1,0), so
        // five options take three rows.
        m_grid->addWidget(tile, i / 2, i % 2);
        m_tiles << tile;
        // Each lambda captures its own index by value, and the click goes through tap, so the rule
        // check applies to every click.
        connect(tile, &QpButton::clicked, this, [this, i] { tap(i); });
    }
    // The height follows the row count: five options give 50 × 3 = 150, and an empty list gives 0.
    setFixedHeight(heightFor(options.size()));
    // Equal stretch gives both columns half the width, even when the last row holds a single tile.
    for (int c = 0; c < 2; ++c) m_grid->setColumnStretch(c, 1);
}
