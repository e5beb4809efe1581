// Whether what a screen shows can be read in the window: a widget counts as shown whole when it is
// visible, not empty, inside every widget that holds it (a parent clips its children, so a label laid
// below its parent's height is drawn nowhere although isVisible() says true), and, for a label, as high
// as its text needs at its width. The screen tests of the scanner, the gift card and the product
// voucher check their texts with it, since a right text in a cut-off label is not on the screen.
#pragma once
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace QpShownCheck {

// Why `widget` is not shown whole; empty when it is.
inline QString whyNotWhole(const QWidget* widget) {
    if (!widget) return QStringLiteral("no widget");
    if (!widget->isVisible()) return QStringLiteral("hidden");
    if (widget->width() <= 0 || widget->height() <= 0) return QStringLiteral("empty (%1 x %2)").arg(widget->width()).arg(widget->height());
    QRect area = widget->rect();
    const QWidget* child = widget;
    for (const QWidget* holder = widget->parentWidget(); holder; child = holder, holder = holder->parentWidget()) {
        area.translate(child->pos());
        if (!holder->rect().contains(area)) {
            return QStringLiteral("cut by %1 \"%2\" (%3,%4 %5 x %6 inside %7 x %8)")
                .arg(QString::fromLatin1(holder->metaObject()->className()), holder->objectName())
                .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())
                .arg(holder->width()).arg(holder->height());
        }
        if (holder->isWindow()) break;
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty()) {
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        if (label->height() < needed)
            return QStringLiteral("%1 high, its text needs %2").arg(label->height()).arg(needed);
    }
    return {};
}

inline bool shownWhole(const QWidget* widget) { return whyNotWhole(widget).isEmpty(); }

// The visible labels with a text under `root` that are not shown whole, each as "name: reason" (a page
// whose content fits the window has none).
inline QStringList cutLabels(const QWidget* root) {
    QStringList cut;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const QString why = whyNotWhole(label);
        if (!why.isEmpty()) cut << label->objectName() + QStringLiteral(" \"") + label->text().left(12) + QStringLiteral("\": ") + why;
    }
    return cut;
}

}  // namespace QpShownCheck
