/*
 * Ties the children of a container into a row or a grid with constraints made through
 * QpLayoutConstraint::make. QpSubviews gives the items, and each layout walks them in that order,
 * tying each to the container and to the item before it. These functions add constraints and
 * remove none.
 */
#include "QpViewLayout.h"
#include "QpButton.h"
#include "QpLayoutConstraint.h"
#include <QWidget>

namespace {
using A = QpLayoutAttribute;
using C = QpLayoutConstraint;

// eq ties attribute a of item to attribute b of other at multiplier 1 plus a constant. size fixes
// an attribute to a constant. scaled ties it at a multiplier with no constant.
void eq(QWidget* item, A a, QWidget* other, A b, qreal constant = 0) { C::make(item, a, other, b, 1, constant); }
void size(QWidget* item, A a, qreal constant) { C::make(item, a, constant); }
void scaled(QWidget* item, A a, QWidget* other, A b, qreal multiplier) { C::make(item, a, other, b, multiplier, 0); }

// widthType 1 makes the item itemWidth times the container's width. Type 2 adds no width rule.
// Type 3 matches the item before, and the first item gets none. Any other value fixes the width at
// itemWidth points.
void widthRule(QWidget* container, const QList<QWidget*>& items, int i, qint64 widthType, quint64 itemWidth) {
    QWidget* item = items.at(i);
    switch (widthType) {
    case 1: scaled(item, A::Width, container, A::Width, qreal(itemWidth)); break;
    case 2: break;
    case 3:
        if (i >= 1) eq(item, A::Width, items.at(i - 1), A::Width);
        break;
    default: size(item, A::Width, qreal(itemWidth)); break;
    }
}
}

// Direct widget children in the order children() lists them. Windows and the child named
// qpLayerOverlay are left out, so an overlay is not laid out as an item.
QList<QWidget*> QpSubviews(QWidget* container) {
    QList<QWidget*> out;
    if (!container) return out;
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || w->objectName() == QLatin1String("qpLayerOverlay")) continue;
        out.append(w);
    }
    return out;
}

// A single row: every item spans the container's height and sits after the one before with a
// constant of 2. Each item takes the width of the one before, so all items share one width.
void layoutLiner(QWidget* container) {
    const QList<QWidget*> items = QpSubviews(container);
    for (int i = 0; i < items.size(); ++i) {
        QWidget* item = items.at(i);
        eq(item, A::Top, container, A::Top);
        eq(item, A::Bottom, container, A::Bottom);
        if (i == 0) {
            eq(item, A::Leading, container, A::Leading, 2);
        } else {
            eq(item, A::Leading, items.at(i - 1), A::Trailing, 2);
            eq(item, A::Width, items.at(i - 1), A::Width);
        }
        if (i >= items.size() - 1) eq(item, A::Trailing, container, A::Trailing, 2);
    }
}

void layoutLinerDirection(QWidget* container, qint64 direction, quint64 edge, quint64 itemEdge, quint64 itemWidth,
                          quint64 itemHeight) {
    // The direction is not read; the items always run as one row.
    Q_UNUSED(direction);
    const QList<QWidget*> items = QpSubviews(container);
    const qreal e = qreal(edge);
    for (int i = 0; i < items.size(); ++i) {
        QWidget* item = items.at(i);
        // A zero itemWidth leaves the width to the equal-width chain, so only the first item's
        // width is not tied.
        if (itemWidth > 0) size(item, A::Width, qreal(itemWidth));
        else if (i >= 1) eq(item, A::Width, items.at(i - 1), A::Width);
        if (itemHeight > 0) size(item, A::Height, qreal(itemHeight));
        eq(item, A::Top, container, A::Top, e);
        eq(item, A::Bottom, container, A::Bottom, e);
        if (i == 0) eq(item, A::Leading, container, A::Leading, e);
        else eq(item, A::Leading, items.at(i - 1), A::Trailing, qreal(itemEdge));
        if (i >= items.size() - 1) eq(item, A::Trailing, container, A::Trailing, e);
    }
}

void layoutLinerDirection(QWidget* container, qint64 direction, qint64 edge, qint64 itemEdge, quint64 numberPerLineOrCol,
                          qint64 widthType, quint64 itemWidth, qint64 heightType, quint64 itemHeight) {
    // Only direction 0 is laid out; any other value adds nothing.
    if (!container || direction != 0) return;
    const qint64 n = qint64(numberPerLineOrCol);
    const qreal e = qreal(edge);
    const qreal gap = qreal(itemEdge);
    if (n > 0) {
        // Fill the last line up (a full last line gets a whole line of empty buttons).
        const qint64 missing = n - qint64(QpSubviews(container).size()) % n;
        for (qint64 k = 0; k < missing; ++k) (new QpButton(container))->show();
        // The list is read again because the new buttons are children of the container.
        const QList<QWidget*> items = QpSubviews(container);
        const int count = int(items.size());
        QWidget* anchor = container;
        for (int i = 0; i < count; ++i) {
            QWidget* item = items.at(i);
            QWidget* prev = i == 0 ? container : items.at(i - 1);
            const qint64 column = i % n;
            if (column == 0) eq(item, A::Leading, container, A::Leading, e);
            else eq(item, A::Leading, prev, A::Trailing, gap);
            if (column == n - 1) eq(item, A::Trailing, container, A::Trailing, -e);
            // At the start of each line the anchor becomes the item before it, the last of the
            // previous line, and later lines hang below it. Through the first line the anchor
            // stays the container.
            if (column == 0) anchor = prev;
            if (i < n) eq(item, A::Top, container, A::Top, e);
            else eq(item, A::Top, anchor, A::Bottom, gap);
            if (i >= count - n) eq(item, A::Bottom, container, A::Bottom, -e);
            widthRule(container, items, i, widthType, itemWidth);
            switch (heightType) {
            case 1: scaled(item, A::Height, container, A::Height, qreal(itemHeight)); break;
            case 2: break;
            // Type 3 matches the anchor's height, which for the first line is the container's
            // height.
            case 3: eq(item, A::Height, anchor, A::Height); break;
            default: size(item, A::Height, qreal(itemHeight)); break;
            }
        }
        return;
    }
    // With no count per line, the items form a single row, and heightType decides their vertical
    // ties.
    const QList<QWidget*> items = QpSubviews(container);
    for (int i = 0; i < items.size(); ++i) {
        QWidget* item = items.at(i);
        widthRule(container, items, i, widthType, itemWidth);
        switch (heightType) {
        case 1:
            eq(item, A::Top, container, A::Top, e);
            eq(item, A::Bottom, container, A::Bottom, e);
            scaled(item, A::Height, container, A::Height, qreal(itemHeight));
            break;
        case 3:
            eq(item, A::Top, container, A::Top, e);
            eq(item, A::Bottom, container, A::Bottom, e);
            eq(item, A::Height, container, A::Height);
            break;
        case 2:
            eq(item, A::Top, container, A::Top, e);
            eq(item, A::Bottom, container, A::Bottom, -e);
            break;
        default:
            eq(item, A::Top, container, A::Top, e);
            eq(item, A::Bottom, container, A::Bottom, e);
            size(item, A::Height, qreal(itemHeight));
            break;
        }
        if (i == 0) eq(item, A::Leading, container, A::Leading, e);
        else eq(item, A::Leading, items.at(i - 1), A::Trailing, gap);
        if (i >= items.size() - 1) eq(item, A::Trailing, container, A::Trailing, -e);
    }
}
