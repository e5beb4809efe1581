/*
 * Draws one home advertisement block as a fixed set of picture slots chosen by its reuse
 * identifier. A static table maps server template codes to identifiers and height factors.
 * slotsFor turns an identifier into fractional rectangles, and the slot widgets are created once
 * to match. configCellWithAdv fills the slots and title for a given block, and layoutParts scales
 * the rectangles to the current size. Releases on the slots come in through eventFilter, which
 * maps each one back to an advertisement index for the delegate.
 */
#include "QpADTypeViewTableViewCell.h"
#include "QpTouch.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpModelHomeAdItem.h"
#include "QpPalette.h"
#include "QpUtility.h"
#include "QpViewTag.h"
#include <QJsonDocument>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace {
// The same image is shown before loading and used as the fallback while a picture loads.
const QString kPlaceholder = u"ic_default_mid_image"_s;

// factor is the picture area's height as a fraction of the screen width. The title bar is added on
// top of it.
struct Template {
    int code;
    QString identifier;
    qreal factor;   // of the screen width
};

// Built once on first use. For example, code 7 gives "ThreeEqualViewCell" with a picture height of
// width / 3.
const QList<Template>& templates() {
    static const QList<Template> table = {
        {3, u"OneAddTwoViewCell"_s, 0.5},          {4, u"TwoAddOneViewCell"_s, 0.5},
        {5, u"TwoEqualViewCell"_s, 0.25},          {6, u"FourViewCell"_s, 0.5},
        {7, u"ThreeEqualViewCell"_s, 1.0 / 3},     {8, u"FourRectEqualViewCells"_s, 0.25},
        {9, u"FourHRectEqualViewCells"_s, 0.5},    {10, u"oneAndThreeViewCell"_s, 0.5},
        {11, u"threeAndOneViewViewCell"_s, 0.5},
    };
    return table;
}
const QString kDefaultIdentifier = u"OneViewCell"_s;

// Splits the area into n full-height columns. For n = 3: x at 0, 1/3 and 2/3, each 1/3 wide.
QList<QRectF> columns(int n) {
    QList<QRectF> out;
    for (int i = 0; i < n; ++i) out << QRectF(qreal(i) / n, 0, 1.0 / n, 1);
    return out;
}
// Splits one column at x, of width w, into n equal rows stacked from the top.
QList<QRectF> stacked(qreal x, qreal w, int n) {
    QList<QRectF> out;
    for (int i = 0; i < n; ++i) out << QRectF(x, qreal(i) / n, w, 1.0 / n);
    return out;
}
}  // namespace

// The slot count is fixed here from the identifier. Because the identifier also fixes the
// template, a reused cell always matches the template it is given.
QpADTypeViewTableViewCell::QpADTypeViewTableViewCell(const QString& reuseIdentifier)
    : QpTableViewCell(Style::Default, reuseIdentifier), m_slotRects(slotsFor(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    QpPalette::fillBackground(contentView(), QpPalette::kPageGrey);
    m_headerView = new QWidget(contentView());
    QpPalette::fillBackground(m_headerView, QpPalette::kWhite);
    m_titleLabel = new QpLabel(m_headerView);
    m_titleLabel->setFontSize(QpPalette::kFontCaption, true);
    m_titleLabel->setTextColor(QpPalette::kTextDark);
    m_adView = new QWidget(contentView());
    for (int i = 0; i < m_slotRects.size(); ++i) {
        auto* slot = new QpImageView(m_adView);
        slot->setContentMode(QpImageView::ContentMode::AspectFill);
        // The tag encodes the slot index, and eventFilter subtracts kSlotTagBase to get it back.
        QpViewTag::setTag(slot, kSlotTagBase + i);
        // The cell filters each slot's events itself, so taps are seen without a separate
        // recognizer.
        slot->installEventFilter(this);
        m_slots << slot;
    }
    initCellImage();
}

// Returns the first matching code. Unknown codes fall back to the single-picture identifier.
QString QpADTypeViewTableViewCell::identifierForTemplate(int templateCode) {
    for (const Template& t : templates())
        if (t.code == templateCode) return t.identifier;
    return kDefaultIdentifier;
}

// The default comes first, then table order: 10 identifiers in all.
QStringList QpADTypeViewTableViewCell::identifiers() {
    QStringList out{kDefaultIdentifier};
    for (const Template& t : templates()) out << t.identifier;
    return out;
}

// Unknown codes keep 0.5. Example: code 5 with a title on a 375-wide screen gives 375 × 0.25 + 30
// = 123.75.
qreal QpADTypeViewTableViewCell::heightFor(int templateCode, bool isHeader, qreal width) {
    qreal factor = 0.5;
    for (const Template& t : templates())
        if (t.code == templateCode) factor = t.factor;
    return width * factor + (isHeader ? kTitleBarHeight : 0);
}

// Example: "oneAndThreeViewCell" gives a full-height left half and a right half split into three
// rows, so 4 slots. Any other identifier, including the default, gives one whole-area slot.
QList<QRectF> QpADTypeViewTableViewCell::slotsFor(const QString& identifier) {
    if (identifier == u"OneAddTwoViewCell") return QList<QRectF>{{0, 0, 0.5, 1}} + stacked(0.5, 0.5, 2);
    if (identifier == u"TwoAddOneViewCell") return stacked(0, 0.5, 2) + QList<QRectF>{{0.5, 0, 0.5, 1}};
    if (identifier == u"TwoEqualViewCell") return columns(2);
    if (identifier == u"FourViewCell") return stacked(0, 0.5, 2) + stacked(0.5, 0.5, 2);
    if (identifier == u"ThreeEqualViewCell") return columns(3);
    if (identifier == u"FourRectEqualViewCells") return columns(4);
    if (identifier == u"FourHRectEqualViewCells") return stacked(0, 1, 4);
    if (identifier == u"oneAndThreeViewCell") return QList<QRectF>{{0, 0, 0.5, 1}} + stacked(0.5, 0.5, 3);
    if (identifier == u"threeAndOneViewViewCell") return stacked(0, 0.5, 3) + QList<QRectF>{{0.5, 0, 0.5, 1}};
    return columns(1);
}

void QpADTypeViewTableViewCell::initCellImage() {
    for (QpImageView* slot : m_slots) slot->setImage(QpImages::named(kPlaceholder));
}

void QpADTypeViewTableViewCell::configCellWithAdv(const QpModelRef<QpModelHomeMiddleAdItem>& adv) {
    // Resetting first clears a reused cell's pictures from its previous block.
    initCellImage();
    // A blank title is shown as an empty label rather than as its blank text.
    m_titleLabel->setText(QpIsBlank(adv->title.toString()) ? QString() : adv->title.toString());
    m_adv = adv;
    // Extra adverts beyond the slot count are not shown, and extra slots stay inert. Example: 2
    // adverts in a 3-slot cell leaves slot 2 on the placeholder with an arrow cursor.
    m_tappable = int(qMin<qsizetype>(adv->advertList.size(), m_slots.size()));
    for (int i = 0; i < m_slots.size(); ++i) {
        QpImageView* slot = m_slots.at(i);
        slot->setCursor(i < m_tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (i < m_tappable) cacheImageWithURL(slot, adv->advertList.at(i).image.toString(), QpImages::named(kPlaceholder));
    }
    // The header height is set before layoutParts, which places the picture area below it.
    m_headerHeight = adv->isHeader ? kTitleBarHeight : 0;
    layoutParts();
}

void QpADTypeViewTableViewCell::handleTap(int index) {
    // Slots without an advert, out-of-range tags and a missing delegate all drop the tap.
    if (index < 0 || index >= m_tappable || !m_delegate) return;
    m_delegate->advertTapped(this, index);
}

void QpADTypeViewTableViewCell::moreButtonClick() {
    if (!m_adv) return;
    QString param = m_adv->moreButtonParamB64.toString();
    // The quote-replaced text is written back into the model, so later reads see double quotes.
    param.replace(u'\'', u'"');
    m_adv.edit().moreButtonParamB64 = QpText(param);
    QJsonDocument::fromJson(param.toUtf8());   // the block names no destination for it yet
}

void QpADTypeViewTableViewCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    layoutParts();
}

void QpADTypeViewTableViewCell::layoutParts() {
    const QRect area = contentView()->rect();
    m_headerView->setGeometry(0, 0, area.width(), m_headerHeight);
    m_headerView->setVisible(m_headerHeight > 0);
    // Title x is kMarginWide / 2 + kGapSmall, and its height follows the header, which is zero
    // when there is no title.
    m_titleLabel->setGeometry(QpPalette::kMarginWide / 2 + QpPalette::kGapSmall, 0, area.width() - QpPalette::kMarginWide, m_headerHeight);
    m_adView->setGeometry(0, m_headerHeight, area.width(), area.height() - m_headerHeight);
    const QSizeF size = m_adView->size();
    for (int i = 0; i < m_slots.size(); ++i) {
        // Example for two columns on 375 points: slot 0 is 0–187 trimmed by kGapTiny on the right,
        // and slot 1 is not trimmed because its right edge is 1. Every slot loses kGapTiny at the
        // top.
        const QRectF r = m_slotRects.at(i);
        // One point of page ground between neighbouring pictures.
        const QRect frame = QRectF(r.x() * size.width(), r.y() * size.height(), r.width() * size.width(), r.height() * size.height())
                                .toRect()
                                .adjusted(0, QpPalette::kGapTiny, r.right() < 1 ? -QpPalette::kGapTiny : 0, 0);
        m_slots.at(i)->setGeometry(frame);
    }
}

bool QpADTypeViewTableViewCell::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release that is still inside the slot and that QpTouch judges a tap
    // counts. The event is always passed on afterwards.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* view = qobject_cast<QWidget*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (view && mouse->button() == Qt::LeftButton && view->rect().contains(mouse->position().toPoint()) &&
            QpTouch::isTap(mouse))
            handleTap(QpViewTag::tag(view) - kSlotTagBase);
    }
    return QpTableViewCell::eventFilter(watched, event);
}
