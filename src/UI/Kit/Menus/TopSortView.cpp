/*
 * Draws a sort bar of four buttons (category list, sales order, price order with a direction
 * toggle, filter) and tells a delegate what the user chose. The category list is a table inside a
 * transparent button below the bar. Opening the list enlarges the whole view to the screen, then
 * fades the area in and grows the table. Every way of closing goes through bgAction, which fades
 * and shrinks them and finally resizes the view back to bar height. The table's row count comes
 * from the data source, for the current column at row -1, and each row's title from (column, row).
 * A generation counter makes only the newest animation act.
 */
#include "TopSortView.h"
#include "QpAnimation.h"
#include "QpButton.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include "QpScreen.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "TopSortViewButton.h"
#include <QPainter>
#include <QPointer>
#include <QTransform>

using namespace Qt::StringLiterals;

namespace {
const QColor kSortRed = QpPalette::kBrandRed;
const QColor kSortDark = QpPalette::kTextDark;
const QString kCellIdent = u"cellIdent"_s;
const QString kClosedArrow = u"ic_forward-vector_up_sg"_s;
const QString kOpenArrow = u"ic_forward-vector_up_sy"_s;

QImage turned(const QImage& image) {
    // A null image is passed through unchanged.
    if (image.isNull()) return image;
    QImage out = image.transformed(QTransform().rotate(180));
    out.setDevicePixelRatio(image.devicePixelRatio());
    return out;
}

// The dimmed area's colour at a given share of its full dimming (white 0.1 at alpha 0.3).
QColor dim(qreal share) {
    QColor color = QpPalette::kSortBarDim;
    // The palette colour's own alpha is scaled, so a share of 1 gives the full dimming and 0 gives
    // a clear area.
    color.setAlphaF(float(color.alphaF() * share));
    return color;
}

// The half-point line along the bar's bottom edge.
class BottomLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        // The line covers the lower half of the one-pixel-high widget.
        QPainter(this).fillRect(QRectF(0, 0.5, width(), 0.5), QpPalette::kSortBarLine);
    }
};
}  // namespace

TopSortView::TopSortView(const QRect& frame, QWidget* parent) : QWidget(parent) {
    setGeometry(frame);
    // The state is set before the children are built. setButtons is separate and must run once the
    // data source is set, so that the left button can show the first category title.
    initialize();
    setSubViews();
}

TopSortView::~TopSortView() {
    // The generation is raised so any animation step still pending counts as stale.
    ++m_animation;
    m_table->setDataSource(nullptr);
    m_table->setDelegate(nullptr);
}

void TopSortView::initialize() {
    m_currSelectColumn = 0;
    m_currSelectRow = 0;
    // Starting as true makes the first tap on the price button report 1.
    m_priceHigh = true;
    m_isTableOpen = false;
}

void TopSortView::setSubViews() {
    m_bg = new QpButton(this);
    m_bg->setObjectName(u"bgButton"_s);
    m_bg->setBackgroundColor(QpPalette::kClear);
    // The area starts below the bar. It has no height until the list opens, because the view is
    // then only bar high.
    m_bg->setGeometry(0, kBarHeight, width(), qMax(0, height() - kBarHeight));
    QPointer<TopSortView> self(this);
    connect(m_bg, &QAbstractButton::clicked, this, [this]() { bgAction(m_bg); });

    m_table = new QpTableView(QpTableView::Style::Plain, m_bg);
    m_table->setObjectName(u"poptableView"_s);
    m_table->setBackgroundColor(QpPalette::kWhite);
    m_table->setBackgroundRole(QPalette::Window);   // not the button role of the area it lies in
    m_table->setAutoFillBackground(true);
    m_table->registerCell(kCellIdent, []() { return new QpTableViewCell(QpTableViewCell::Style::Default, kCellIdent); });
    // The table starts with no height; opening the list grows it.
    m_table->setGeometry(0, 0, m_bg->width(), 0);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
}

TopSortViewButton* TopSortView::makeButton(const QRect& frame) {
    auto* b = new TopSortViewButton(this);
    b->setGeometry(frame);
    b->setFontSize(QpPalette::kFontTitle);
    b->show();
    return b;
}

void TopSortView::setButtons() {
    // The left button is the guard, so a second call adds no duplicate buttons or separators.
    if (m_left) return;   // built once
    const int w = QpScreen::width();
    // Each button is a quarter of the screen and starts 2 pixels after the previous one's right
    // edge, leaving room for a separator. For a width of 375: quarter is 94, the left button
    // covers x 0 to 93, the separator sits at 94, the second starts at 95, and so on.
    const int quarter = qRound(w * 0.25);
    auto separatorAfter = [this](QWidget* button) {
        auto* line = new QWidget(this);
        line->setObjectName(u"topSortSeparator"_s);
        QpPalette::fillBackground(line, QpPalette::kHairline);
        line->setGeometry(button->geometry().right() + 1, 12, 1, 20);
        line->show();
    };

    m_left = makeButton(QRect(0, 0, quarter, kBarHeight));
    m_left->setObjectName(u"leftButton"_s);
    connect(m_left, &QAbstractButton::clicked, this, [this]() { buttonAction(m_left); });
    if (dataSource())
        adjustButtonWith(m_left, dataSource()->TopMenuViewTitleWithIndexPath(this, TopIndexPath(0, 0)), kClosedArrow);
    separatorAfter(m_left);

    m_second = makeButton(QRect(m_left->geometry().right() + 2, 0, quarter, kBarHeight));
    m_second->setObjectName(u"secondButton"_s);
    m_second->setTitle(u"销量"_s);
    m_second->setTitleColor(kSortRed);
    connect(m_second, &QAbstractButton::clicked, this, [this]() { saleHighPriority(m_second); });
    separatorAfter(m_second);

    m_third = makeButton(QRect(m_second->geometry().right() + 2, 0, quarter, kBarHeight));
    m_third->setObjectName(u"thirdButton"_s);
    adjustButtonWith(m_third, u"价格"_s, u"ic_updown_arrow_n"_s);
    connect(m_third, &QAbstractButton::clicked, this, [this]() { priceHighPriority(m_third); });
    separatorAfter(m_third);

    m_fourth = makeButton(QRect(m_third->geometry().right() + 2, 0, quarter, kBarHeight));
    m_fourth->setObjectName(u"fourthButton"_s);
    adjustButtonWith(m_fourth, u"筛选"_s, u"ic_filter_gray"_s);
    connect(m_fourth, &QAbstractButton::clicked, this, [this]() { filter(m_fourth); });

    auto* bottom = new BottomLine(this);
    bottom->setObjectName(u"topSortBottomLine"_s);
    bottom->setGeometry(0, height() - 1, w, 1);
    bottom->show();
    // The area is raised above the buttons and lines, so the open list and its dimming draw over
    // them.
    m_bg->raise();
}

void TopSortView::reloadTableView() { m_table->reloadData(); }

void TopSortView::adjustButtonWith(QpButton* button, const QString& buttonTitle, const QString& imageName) {
    if (!button) return;
    button->setTitle(buttonTitle);
    button->setTitleColor(kSortDark);
    button->setFontSize(QpPalette::kFontTitle);
    button->setImage(QpImages::named(imageName));
}

void TopSortView::setAreaAlpha(qreal share) { m_bg->setBackgroundColor(dim(share)); }

// The height is rounded to whole pixels, and the table always spans the area's width.
void TopSortView::setListHeight(qreal height) { m_table->setGeometry(0, 0, m_bg->width(), qRound(height)); }

// The list's height is the rows' total, capped at kMaxListHeight.
void TopSortView::showTopTableView() { setListHeight(qMin<qreal>(m_topTableHeight, kMaxListHeight)); }

void TopSortView::hiddenTopTableView() { setListHeight(0); }

void TopSortView::buttonAction(QObject*) {
    if (m_isTableOpen) {
        m_isTableOpen = false;
        // A second tap on the left button closes the list through the same path as a tap on the
        // area.
        bgAction(m_left);
        return;
    }
    m_currSelectColumn = 0;
    m_isTableOpen = true;
    // The bar takes the screen's size so that the area below it covers the list's page.
    resize(QpScreen::width(), QpScreen::height());
    raise();
    m_bg->setGeometry(0, kBarHeight, width(), height() - kBarHeight);
    // Reloading the data makes numberOfRowsInSection refresh m_topTableHeight, which is read next
    // as the target height.
    m_table->reloadData();   // the row count (and so the list's height) as the data source has it now
    const qreal from = m_table->height();
    const qreal to = qMin<qreal>(m_topTableHeight, kMaxListHeight);
    if (m_left) {
        m_left->setImage(turned(QpImages::named(kOpenArrow)));
        m_left->setTitleColor(kSortRed);
    }
    // Each new animation takes a new number, and steps of an older one return at once, so opening
    // right after closing does not fight the closing steps.
    const quint64 generation = ++m_animation;
    QpAnimation::animate(kAnimationMs, this, [this, generation, from, to](qreal t) {
        if (generation != m_animation) return;
        setAreaAlpha(t);
        // The table grows from its current height to the target. For example, from 0 to 200 it is
        // 100 high at t 0.5.
        setListHeight(from + (to - from) * t);
    });
}

void TopSortView::bgAction(QObject*) {
    // This runs after every choice, even when the list is already closed. Then the height is 0,
    // and the end step still shrinks the view back to the bar.
    m_isTableOpen = false;
    const qreal from = m_table->height();
    // The fade starts from the area's present alpha divided by 0.3, so closing part way through an
    // opening continues from where it is.
    const qreal alpha = m_bg->backgroundColor().alphaF() / 0.3;
    if (m_left) {
        m_left->setImage(QpImages::named(kClosedArrow));
        m_left->setTitleColor(kSortDark);
    }
    const quint64 generation = ++m_animation;
    QpAnimation::animate(kAnimationMs, this, [this, generation, from, alpha](qreal t) {
        if (generation != m_animation) return;
        setAreaAlpha(alpha * (1 - t));
        setListHeight(from * (1 - t));
    }, [this, generation](bool) {
        if (generation != m_animation) return;
        // Only the newest animation's end step shrinks the view, so a list reopened meanwhile
        // keeps its full size.
        resize(QpScreen::width(), kBarHeight);
        m_bg->setGeometry(0, kBarHeight, width(), 0);
    });
    // Reloading makes the rows re-check which title matches the left button.
    m_table->reloadData();
}

void TopSortView::saleHighPriority(QObject*) {
    // The delegate is told before the bar changes.
    if (TopMenuMenuViewDelegate* d = delegate()) d->TopMenuSelectedPriority(0);
    m_second->setTitleColor(kSortRed);
    m_third->setTitleColor(kSortDark);
    // The price arrow returns to neutral, and the next price tap reports 1 again.
    m_third->setImage(QpImages::named(u"ic_updown_arrow_n"_s));
    m_priceHigh = true;
    bgAction(m_second);
}

void TopSortView::priceHighPriority(QObject*) {
    m_second->setTitleColor(kSortDark);
    m_third->setTitleColor(kSortRed);
    if (TopMenuMenuViewDelegate* d = delegate()) {
        // Taps alternate: the first reports 1 with the up arrow and flips the flag, so the next
        // reports 2 with the down arrow.
        d->TopMenuSelectedPriority(m_priceHigh ? 1 : 2);
        m_third->setImage(QpImages::named(m_priceHigh ? u"ic_updown_arrow_up"_s
                                                      : u"ic_updown_arrow_d"_s));
    }
    m_priceHigh = !m_priceHigh;
    bgAction(m_third);
}

void TopSortView::filter(QObject*) {
    if (TopMenuMenuViewDelegate* d = delegate()) d->TopMenuFlilterClick();
    bgAction(m_fourth);
}

void TopSortView::changeTopButton(const QString& title) { adjustButtonWith(m_left, title, kClosedArrow); }

std::optional<TopIndexPath> TopSortView::getTwIndexPathForNumWithtableView(QpTableView* tableView) const {
    // Any other table gets no path, and numberOfRowsInSection then reports 0 rows.
    if (tableView == m_table) return TopIndexPath(m_currSelectColumn, -1);
    return std::nullopt;
}

TopIndexPath TopSortView::getTwIndexPathForCellWithTableView(QpTableView*, const QpIndexPath& indexPath) const {
    return TopIndexPath(m_currSelectColumn, indexPath.row);
}

int TopSortView::numberOfRowsInSection(QpTableView* tableView, int) {
    const std::optional<TopIndexPath> path = getTwIndexPathForNumWithtableView(tableView);
    TopMenuViewDataSource* source = dataSource();
    // A negative count from the data source counts as 0, and a missing source gives 0.
    const qint64 count = (path && source) ? qMax<qint64>(0, source->TopMenuViewNumberWithIndexPath(this, *path)) : 0;
    // The height is recorded as a side effect, so each table reload also updates the height the
    // list opens to. For example, 5 rows give 5 times kRowHeight before the cap.
    m_topTableHeight = qreal(count) * kRowHeight;
    // Counts beyond int range are clamped for the table.
    return int(qMin<qint64>(count, std::numeric_limits<int>::max()));
}

QpTableViewCell* TopSortView::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    QpTableViewCell* cell = tableView->dequeueReusableCell(kCellIdent, indexPath);
    // A new cell is made if the table gives none back.
    if (!cell) cell = new QpTableViewCell(QpTableViewCell::Style::Default, kCellIdent);
    cell->setSelectionStyle(QpTableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(QpPalette::kClear);
    QpLabel* label = cell->textLabel();
    label->setFontSize(QpPalette::kFontTitle);
    const QString title = dataSource() ? dataSource()->TopMenuViewTitleWithIndexPath(
                                             this, getTwIndexPathForCellWithTableView(tableView, indexPath))
                                       : QString();
    label->setText(title);
    // The current category is the row whose title equals the left button's title, so duplicate
    // titles are all marked.
    const bool current = m_left && title == m_left->currentTitle();
    label->setTextColor(current ? kSortRed : kSortDark);
    if (current) {
        auto* check = new QpImageView(QpImages::named(u"ic_selected_y"_s));
        check->setContentMode(QpImageView::ContentMode::AspectFit);
        check->setFixedSize(14, 14);
        cell->setAccessoryView(check);
    } else {
        cell->setAccessoryView(nullptr);
    }
    return cell;
}

void TopSortView::willDisplayCell(QpTableView*, QpTableViewCell* cell, const QpIndexPath&) {
    if (cell) cell->setSeparatorInset(QpEdgeInsets(0, 0, 0, 0));
}

void TopSortView::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    const TopIndexPath path = getTwIndexPathForCellWithTableView(tableView, indexPath);
    // The left button's title is changed before bgAction reloads the table, so the new row is the
    // one drawn as current. The delegate hears of the choice only after closing has begun.
    m_currSelectRow = indexPath.row;
    if (TopMenuViewDataSource* source = dataSource()) changeTopButton(source->TopMenuViewTitleWithIndexPath(this, path));
    bgAction(tableView);
    if (TopMenuMenuViewDelegate* d = delegate()) d->TopMenuView(this, path);
}

void TopSortView::paintEvent(QPaintEvent*) {
    // The bar itself is white; below it the dimmed area draws itself.
    QPainter(this).fillRect(QRect(0, 0, width(), kBarHeight), QpPalette::kWhite);
}
