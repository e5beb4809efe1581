#include "QpTabBarView.h"
#include "QpUtility.h"
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVariantAnimation>

const QColor QpTabBarView::kSelectedColor(228, 57, 48);
const QColor QpTabBarView::kUnselectedColor(149, 149, 149);

namespace {
constexpr int kImageTag = 1001;
constexpr int kLabelTag = 1002;

// The tab images, drawn in code: a house, a grid, a cart and a person, outlined in the title's colour.
QPixmap tabImage(const QString& name, qreal dpr) {
    const bool selected = name.endsWith(QLatin1String("_sel"));
    const QString base = selected ? name.chopped(4) : name;
    const QColor color = selected ? QpTabBarView::kSelectedColor : QpTabBarView::kUnselectedColor;
    QPixmap pm(QSize(22, 22) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (base == QLatin1String("ic_home")) {
        QPainterPath roof;
        roof.moveTo(2, 11);
        roof.lineTo(11, 3);
        roof.lineTo(20, 11);
        p.drawPath(roof);
        p.drawRect(QRectF(5, 10, 12, 10));
        p.drawRect(QRectF(9, 14, 4, 6));
    } else if (base == QLatin1String("ic_category")) {
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) p.drawRoundedRect(QRectF(3 + c * 9, 3 + r * 9, 7, 7), 1.5, 1.5);
    } else if (base == QLatin1String("ic_shoppingcart")) {
        QPainterPath cart;
        cart.moveTo(1.5, 3);
        cart.lineTo(5, 3);
        cart.lineTo(7.5, 14);
        cart.lineTo(18, 14);
        cart.lineTo(20, 6);
        cart.lineTo(6, 6);
        p.drawPath(cart);
        p.drawEllipse(QPointF(9, 18), 1.6, 1.6);
        p.drawEllipse(QPointF(16.5, 18), 1.6, 1.6);
    } else {
        p.drawEllipse(QRectF(7, 2.5, 8, 8));
        QPainterPath body;
        body.moveTo(3, 20);
        body.cubicTo(3, 13, 19, 13, 19, 20);
        p.drawPath(body);
    }
    if (selected) {
        QColor fill = color;
        fill.setAlphaF(0.18);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QRectF(6, 6, 10, 10));
    }
    return pm;
}

QPixmap scanImage(qreal dpr) {
    QPixmap pm(QSize(54, 54) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QpTabBarView::kSelectedColor);
    p.drawEllipse(QRectF(2, 2, 50, 50));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QRectF box(16, 16, 22, 22);
    const qreal k = 7;
    p.drawPolyline(QPolygonF{{box.left(), box.top() + k}, box.topLeft(), {box.left() + k, box.top()}});
    p.drawPolyline(QPolygonF{{box.right() - k, box.top()}, box.topRight(), {box.right(), box.top() + k}});
    p.drawPolyline(QPolygonF{{box.left(), box.bottom() - k}, box.bottomLeft(), {box.left() + k, box.bottom()}});
    p.drawPolyline(QPolygonF{{box.right() - k, box.bottom()}, box.bottomRight(), {box.right(), box.bottom() - k}});
    p.drawLine(QPointF(box.left() + 2, box.center().y()), QPointF(box.right() - 2, box.center().y()));
    return pm;
}
}  // namespace

QpTabBarView::QpTabBarView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("qpTabBarView"));
    setFixedHeight(kHeight);
    m_imageArray = {QStringLiteral("ic_home"), QStringLiteral("ic_category"), QStringLiteral("ic_shoppingcart"),
                    QStringLiteral("ic_user")};
    m_titleArray = {QpUtility::NSlocalizedStingKey(QStringLiteral("Home")), QStringLiteral("分类"),
                    QpUtility::NSlocalizedStingKey(QStringLiteral("Cart")),
                    QpUtility::NSlocalizedStingKey(QStringLiteral("Mine"))};
    for (int i = 0; i < 4; ++i) {
        auto* item = new QWidget(this);
        item->setProperty("tag", i);
        item->setObjectName(QStringLiteral("qpTabItem%1").arg(i));
        item->setCursor(Qt::PointingHandCursor);
        item->installEventFilter(this);
        auto* image = new QLabel(item);
        image->setProperty("tag", kImageTag);
        image->setObjectName(QStringLiteral("qpTabImage"));
        image->setFixedSize(22, 22);
        auto* label = new QLabel(m_titleArray.at(i), item);
        label->setProperty("tag", kLabelTag);
        label->setObjectName(QStringLiteral("qpTabTitle"));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        QFont f = label->font();
        f.setPixelSize(12);
        label->setFont(f);
        m_items.append(item);
        m_shownImages.append(m_imageArray.at(i));
    }
    m_centerButton = new QPushButton(this);
    m_centerButton->setObjectName(QStringLiteral("qpTabCenterButton"));
    m_centerButton->setFlat(true);
    m_centerButton->setCursor(Qt::PointingHandCursor);
    m_centerButton->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    m_centerButton->setIcon(QIcon(scanImage(devicePixelRatioF())));
    m_centerButton->setIconSize(QSize(44, 44));
    m_centerButton->setFixedSize(48, 48);
    connect(m_centerButton, &QPushButton::clicked, this, &QpTabBarView::kingClick);
    for (int i = 0; i < 4; ++i) {
        QWidget* item = m_items.at(i);
        item->findChild<QLabel*>(QStringLiteral("qpTabImage"))->setPixmap(tabImage(m_imageArray.at(i), devicePixelRatioF()));
        QLabel* title = item->findChild<QLabel*>(QStringLiteral("qpTabTitle"));
        title->setStyleSheet(QStringLiteral("color:%1;").arg(kUnselectedColor.name()));
    }
    layoutItems();
}

QList<QWidget*> QpTabBarView::viewArray() const { return m_items; }

QString QpTabBarView::shownImageName(int index) const { return m_shownImages.value(index); }

QColor QpTabBarView::shownTitleColor(int index) const {
    return m_shownImages.value(index).endsWith(QLatin1String("_sel")) ? kSelectedColor : kUnselectedColor;
}

void QpTabBarView::tapTabMenu(int index) { select(index, QVariant(index), false); }

void QpTabBarView::handleTapGesture(QWidget* item) {
    if (!item) return;
    select(item->property("tag").toInt(), QVariant::fromValue<QObject*>(item), true);
}

void QpTabBarView::kingClick() {
    if (m_delegate) m_delegate->kingClick();
}

void QpTabBarView::select(int index, const QVariant& sender, bool wobble) {
    for (int i = 0; i < m_items.size(); ++i) {
        QWidget* item = m_items.at(i);
        QLabel* image = item->findChild<QLabel*>(QStringLiteral("qpTabImage"));
        QLabel* title = item->findChild<QLabel*>(QStringLiteral("qpTabTitle"));
        const bool chosen = item->property("tag").toInt() == index;
        m_shownImages[i] = chosen ? QStringLiteral("%1_sel").arg(m_imageArray.at(i)) : m_imageArray.at(i);
        image->setPixmap(tabImage(m_shownImages.at(i), devicePixelRatioF()));
        title->setStyleSheet(QStringLiteral("color:%1;").arg((chosen ? kSelectedColor : kUnselectedColor).name()));
        if (!chosen) continue;
        // The owner hears of the choice while selectedIndex still names the previous tab.
        if (m_delegate) m_delegate->tabAction(sender);
        m_selectedIndex = index;
        if (wobble) {
            auto* anim = new QVariantAnimation(image);
            anim->setObjectName(QStringLiteral("imageView"));
            anim->setStartValue(-0.2);
            anim->setEndValue(0.2);
            anim->setDuration(100);
            anim->setLoopCount(2);
            anim->start(QAbstractAnimation::DeleteWhenStopped);
        }
    }
}

bool QpTabBarView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* item = qobject_cast<QWidget*>(watched);
        if (item && m_items.contains(item)) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton && item->rect().contains(me->position().toPoint())) {
                handleTapGesture(item);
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
    const int itemWidth = (width() - centre) / 4;
    for (int i = 0; i < m_items.size(); ++i) {
        const int x = i < 2 ? i * itemWidth : centre + i * itemWidth;
        QWidget* item = m_items.at(i);
        item->setGeometry(x, 0, itemWidth, kHeight);
        item->findChild<QLabel*>(QStringLiteral("qpTabImage"))->setGeometry((itemWidth - 22) / 2, 4, 22, 22);
        item->findChild<QLabel*>(QStringLiteral("qpTabTitle"))->setGeometry(0, 26, itemWidth, 20);
    }
    m_centerButton->move((width() - m_centerButton->width()) / 2, (kHeight - m_centerButton->height()) / 2);
}

void QpTabBarView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(0, 0, width(), 1, QColor(226, 226, 226));
}
