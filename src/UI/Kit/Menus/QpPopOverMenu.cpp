/*
 * Shows a small pop-over menu of icon-and-text rows next to an anchor widget, one row per known
 * code. showMenuOn drops codes without a text, builds a QpPopOverMenu for the rest, wraps it in a
 * themed popover controller and presents it from the anchor. A single static slot remembers the
 * current controller, so each new menu first dismisses and deletes the previous one. A tap on a
 * row closes the pop-over if it still shows this menu, then hands the row's code to the caller's
 * block.
 */
#include "QpPopOverMenu.h"
#include "QpButton.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include "QpPopoverController.h"
#include "QpViewTag.h"
#include <QGraphicsDropShadowEffect>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
// One shared pointer for all menus; being a QPointer, it reads null once the controller is
// deleted.
QPointer<QpPopoverController>& menuSlot() {
    static QPointer<QpPopoverController> popover;
    return popover;
}
constexpr int kMenuMargin = QpPalette::kMargin;   // the rows' layout margins
}

QpPopOverMenu::QpPopOverMenu(QWidget* parent) : QpViewController(parent) {
    setObjectName(u"qpPopOverMenu"_s);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground, true);
}

// Only codes 0, 1, 3 and 4 have a text; any other code returns an empty string, and showMenuOn
// leaves such codes out.
QString QpPopOverMenu::textForCode(int code) {
    switch (code) {
    case 0: return u"   首页"_s;
    case 1: return u"   分享"_s;
    case 3: return u"   明细"_s;
    case 4: return u"   说明"_s;
    default: return QString();
    }
}

// Uses the same codes as textForCode; any other code gives an empty name.
QString QpPopOverMenu::imageForCode(int code) {
    switch (code) {
    case 0: return u"ic_home_b"_s;
    case 1: return u"ic_share_b"_s;
    case 3: return u"ic_mx_black"_s;
    case 4: return u"ic_gz_black"_s;
    default: return QString();
    }
}

// Stacks one row per code, top to bottom, each kRowHeight tall and kWidth wide. The widget is then
// resized to the stack, which matches the content size set in showMenuOn.
void QpPopOverMenu::build(const QList<int>& items, std::function<void(int)> block) {
    m_items = items;
    auto* container = new QWidget(this);
    container->setObjectName(u"qpPopOverMenuContainer"_s);
    container->setGeometry(0, 0, kWidth, kRowHeight * int(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        const int code = items.at(i);
        auto* row = new QWidget(container);
        row->setGeometry(0, kRowHeight * i, kWidth, kRowHeight);
        // The icon is a square inset by the margin on top and bottom, so it fills the row height
        // minus both margins.
        const int side = kRowHeight - 2 * kMenuMargin;
        auto* image = new QpImageView(QpImages::named(imageForCode(code)), row);
        image->setContentMode(QpImageView::ContentMode::Center);
        image->setGeometry(kMenuMargin, kMenuMargin, side, side);
        auto* label = new QpLabel(textForCode(code), row);
        label->setTextColor(QpPalette::kTextOnAccent);
        label->setFontSize(QpPalette::kFontCaption, true);
        // White on the menu's mid grey: a soft dark edge keeps the text readable.
        auto* edge = new QGraphicsDropShadowEffect(label);
        edge->setOffset(0, 1);
        edge->setBlurRadius(2);
        edge->setColor(QpPalette::kTextShadow);
        label->setGraphicsEffect(edge);
        // The text starts 8 past the icon and runs to one margin before the right edge.
        const int labelX = kMenuMargin + side + 8;
        label->setGeometry(labelX, kMenuMargin, kWidth - kMenuMargin - labelX, side);
        auto* button = new QpButton(row);
        button->setObjectName(u"qpPopOverMenuRow"_s);
        // The tag carries the row's code on the button itself; the click handler uses its own
        // captured copy.
        QpViewTag::setTag(button, code);
        // The button is created last and covers the whole row, so it lies above the icon and text
        // and takes every tap on the row.
        button->setGeometry(row->rect());
        connect(button, &QAbstractButton::clicked, this, [this, code, block] {
            // The pop-over is closed first; the closure may open another menu.
            if (QpPopoverController* popover = menuSlot(); popover && popover->content() == this)
                popover->dismiss(true);
            // An empty block is skipped, so a menu can be shown without a handler.
            if (block) block(code);
        });
    }
    resize(container->size());
}

void QpPopOverMenu::showMenuOn(QWidget* anchor, const QList<int>& items, std::function<void(int code)> block) {
    if (!anchor) return;
    // The previous menu is closed and scheduled for deletion even when the new one later turns out
    // to have no rows.
    if (QpPopoverController* old = menuSlot()) {
        old->dismiss(false);
        old->deleteLater();
    }
    // A code without a row text makes no row: the menu never shows an empty line.
    QList<int> rows;
    for (int code : items)
        if (!textForCode(code).isEmpty()) rows.append(code);
    // With no usable code nothing is shown, and the slot keeps the earlier pointer, which becomes
    // null once deleteLater runs.
    if (rows.isEmpty()) return;
    auto* menu = new QpPopOverMenu;
    menu->build(rows, std::move(block));
    auto* popover = new QpPopoverController(menu);
    QpPopoverController::Theme theme = popover->theme();
    theme.arrowHeight = 5;
    theme.arrowBase = 8;
    theme.sharpArrow = true;
    theme.fillTopColor = QpPalette::kPopoverFill;
    theme.fillBottomColor = QpPalette::kPopoverFill;
    popover->setTheme(theme);
    // Same height as build gives the menu: one kRowHeight per kept row.
    popover->setContentSize(QSize(kWidth, kRowHeight * int(rows.size())));
    // The slot keeps the pop-over until the next menu replaces it.
    menuSlot() = popover;
    // The anchor's own rect in its own coordinates, with the arrow free to point in any direction.
    popover->presentFromRect(anchor->rect(), anchor, QpPopoverController::ArrowAny, true);
}

// Null when no menu has been shown or once the last controller has been deleted.
QpPopoverController* QpPopOverMenu::currentPopover() { return menuSlot(); }
