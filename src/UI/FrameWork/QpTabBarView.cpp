/*
 * Builds and runs the custom tab bar. The constructor makes four item widgets, each holding an
 * image label and a title label that are found again by object name, adds a centre button, and
 * lays everything out. Taps reach the bar through an event filter on each item. Both taps and
 * tapTabMenu go through select, which repaints every item, tells the delegate and then records the
 * index. m_shownImages mirrors the image each item shows, so shownImageName and shownTitleColor
 * can answer without reading pixmaps.
 */
#include "QpTabBarView.h"
#include "QpTouch.h"
#include "QpImages.h"
#include "QpPalette.h"
#include "QpUtility.h"
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

const QColor QpTabBarView::kSelectedColor = QpPalette::kBrandRed;
const QColor QpTabBarView::kUnselectedColor = QpPalette::kTextGrey;

namespace {
// These values go in each label's "tag" property, above the 0 to 3 the items use there; this file
// finds the labels by object name instead.
constexpr int kImageTag = 1001;
constexpr int kLabelTag = 1002;

// A title from the string table; the Chinese text when the table has none for the key.
QString tabTitle(const QString& key, const QString& chinese) {
    // Falls back when the lookup is empty or returns the key itself; for example, a "Cart" lookup
    // that returns "Cart" gives 购物车.
    const QString text = QpUtility::NSlocalizedStingKey(key);
    return text.isEmpty() || text == key ? chinese : text;
}

void setTitleColor(QLabel* title, const QColor& color) {
    // Sets WindowText, the role QLabel draws its text with, on a copy of the label's palette, so
    // the other roles stay as they were.
    QPalette p = title->palette();
    p.setColor(QPalette::WindowText, color);
    title->setPalette(p);
}
}  // namespace

QpTabBarView::QpTabBarView(QWidget* parent) : QWidget(parent) {
    setObjectName(u"qpTabBarView"_s);
    setFixedHeight(kHeight);
    // These are base names; select appends "_sel" for the chosen item.
    m_imageArray = {u"ic_home"_s, u"ic_category"_s, u"ic_shoppingcart"_s,
                    u"ic_user"_s};
    m_titleArray = {tabTitle(u"Home"_s, u"首页"_s), u"分类"_s,
                    tabTitle(u"Cart"_s, u"购物车"_s),
                    tabTitle(u"Mine"_s, u"我的"_s)};
    // The count 4 must match the four entries of m_imageArray and m_titleArray, which are read
    // with at(i).
    for (int i = 0; i < 4; ++i) {
        auto* item = new QWidget(this);
        // The item's index; select compares it with the requested index, and handleTapGesture
        // reads it back.
        item->setProperty("tag", i);
        item->setObjectName(u"qpTabItem%1"_s.arg(i));
        item->setCursor(Qt::PointingHandCursor);
        // The bar filters its items' events itself; see eventFilter.
        item->installEventFilter(this);
        auto* image = new QLabel(item);
        image->setProperty("tag", kImageTag);
        image->setObjectName(u"qpTabImage"_s);
        image->setFixedSize(22, 22);
        auto* label = new QLabel(m_titleArray.at(i), item);
        label->setProperty("tag", kLabelTag);
        label->setObjectName(u"qpTabTitle"_s);
        // Plain text, so a translated title is never read as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(QpPalette::font(QpPalette::kFontSmall));
        m_items.append(item);
        // The bar starts with no item highlighted, even though m_selectedIndex starts at 0.
        m_shownImages.append(m_imageArray.at(i));
    }
    m_centerButton = new QPushButton(this);
    m_centerButton->setObjectName(u"qpTabCenterButton"_s);
    m_centerButton->setFlat(true);
    // A tap starts the scanner; a key never does (the bar stays under whatever screen covers it).
    m_centerButton->setFocusPolicy(Qt::NoFocus);
    m_centerButton->setCursor(Qt::PointingHandCursor);
    m_centerButton->setStyleSheet(u"QPushButton{border:none;background:transparent;}"_s);
    m_centerButton->setIcon(QIcon(QpImages::pixmap(u"ic_tab_scan"_s)));
    m_centerButton->setIconSize(QSize(44, 44));
    m_centerButton->setFixedSize(48, 48);
    connect(m_centerButton, &QPushButton::clicked, this, &QpTabBarView::kingClick);
    // Initial look: each item shows its base image in the unselected colour, matching
    // m_shownImages.
    for (int i = 0; i < 4; ++i) {
        QWidget* item = m_items.at(i);
        item->findChild<QLabel*>(u"qpTabImage"_s)->setPixmap(QpImages::pixmap(m_imageArray.at(i)));
        QLabel* title = item->findChild<QLabel*>(u"qpTabTitle"_s);
        setTitleColor(title, kUnselectedColor);
    }
    // resizeEvent repeats this once the bar has its real width.
    layoutItems();
}

QList<QWidget*> QpTabBarView::viewArray() const { return m_items; }

QString QpTabBarView::shownImageName(int index) const { return m_shownImages.value(index); }

QColor QpTabBarView::shownTitleColor(int index) const {
    // Derives the colour from the shown image name, so an index out of range gives an empty name
    // and the unselected colour.
    return m_shownImages.value(index).endsWith(QLatin1String("_sel")) ? kSelectedColor : kUnselectedColor;
}

// Selection from code passes the index itself as sender and plays no wobble.
void QpTabBarView::tapTabMenu(int index) { select(index, QVariant(index), false); }

void QpTabBarView::handleTapGesture(QWidget* item) {
    if (!item) return;
    // An item without a tag property reads as index 0.
    select(item->property("tag").toInt(), QVariant::fromValue<QObject*>(item), true);
}

void QpTabBarView::kingClick() {
    if (m_delegate) m_delegate->kingClick();
}

// Walks every item, so an index outside 0 to 3 highlights nothing, never calls the delegate and
// leaves m_selectedIndex unchanged.
void QpTabBarView::select(int index, const QVariant& sender, bool wobble) {
    for (int i = 0; i < m_items.size(); ++i) {
        QWidget* item = m_items.at(i);
        QLabel* image = item->findChild<QLabel*>(u"qpTabImage"_s);
        QLabel* title = item->findChild<QLabel*>(u"qpTabTitle"_s);
        const bool chosen = item->property("tag").toInt() == index;
        // For example, index 2 gives "ic_shoppingcart_sel" on the third item and base names on the
        // others.
        m_shownImages[i] = chosen ? u"%1_sel"_s.arg(m_imageArray.at(i)) : m_imageArray.at(i);
        image->setPixmap(QpImages::pixmap(m_shownImages.at(i)));
        setTitleColor(title, chosen ? kSelectedColor : kUnselectedColor);
        if (!chosen) continue;
        // The owner hears of the choice while selectedIndex still names the previous tab.
        if (m_delegate) m_delegate->tabAction(sender);
        m_selectedIndex = index;
        if (wobble) {
            // Parented to the image label and deleted when it stops, after two 100 ms runs from
            // -0.2 to 0.2.
            auto* anim = new QVariantAnimation(image);
            anim->setObjectName(u"imageView"_s);
            anim->setStartValue(-0.2);
            anim->setEndValue(0.2);
            anim->setDuration(100);
            anim->setLoopCount(2);
            anim->start(QAbstractAnimation::DeleteWhenStopped);
        }
    }
}

bool QpTabBarView::eventFilter(QObject* watched, QEvent* event) {
    // Acts only on a left-button release inside the item that QpTouch judges a tap, so a press
    // dragged off the item selects nothing.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* item = qobject_cast<QWidget*>(watched);
        if (item && m_items.contains(item)) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton && item->rect().contains(me->position().toPoint()) && QpTouch::isTap(me)) {
                handleTapGesture(item);
                // Consumes the release, so the item does not handle it as well.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QpTabBarView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutItems();
}

// Four equal items with a gap in the middle for the centre button.
void QpTabBarView::layoutItems() {
    const int centre = 70;
    // For example, width 390 gives (390 - 70) / 4 = 80, with items at x 0, 80, 230 and 310,
    // leaving 160 to 230 for the button; any remainder of the division stays unused at the right
    // edge.
    const int itemWidth = (width() - centre) / 4;
    for (int i = 0; i < m_items.size(); ++i) {
        const int x = i < 2 ? i * itemWidth : centre + i * itemWidth;
        QWidget* item = m_items.at(i);
        item->setGeometry(x, 0, itemWidth, kHeight);
        item->findChild<QLabel*>(u"qpTabImage"_s)->setGeometry((itemWidth - 22) / 2, 4, 22, 22);
        item->findChild<QLabel*>(u"qpTabTitle"_s)->setGeometry(0, 26, itemWidth, 20);
    }
    // Centred in both directions; a 48-point button in the 49-point bar gets y (49 - 48) / 2 = 0.
    m_centerButton->move((width() - m_centerButton->width()) / 2, (kHeight - m_centerButton->height()) / 2);
}

void QpTabBarView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QpPalette::kWhite);
    // A one-pixel hairline along the top edge, drawn over the white fill.
    p.fillRect(0, 0, width(), 1, QpPalette::kHairline);
}
