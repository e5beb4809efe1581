/*
 * Provides the behaviour every screen shares: a loading indicator counted per screen, navigation
 * bar set-up with owned bar items, a back-swipe policy switch and default tap handling.
 * setNavigationTitle builds the title, back item and left and right items. Items made here go into
 * m_ownedItems, and the destructor deletes them. A tap on an item goes first to the stored
 * navigation block through callNaviBlock, and the action method falls back to popping or a menu
 * only when the block does not handle it. The status-bar style is one process-wide value that the
 * alpha and hide calls overwrite, so the last call from any screen wins.
 */
#include "QpBaseViewController.h"
#include "QpAlertView.h"
#include "QpBaseListTypeInfo.h"
#include "QpButton.h"
#include "QpHud.h"
#include "QpImages.h"
#include "QpNaviSearchBox.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpPopOverMenu.h"
#include "QpRootFrame.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenLookup.h"
#include "QpViewTag.h"
#include "QpWindow.h"
#include <utility>

using namespace Qt::StringLiterals;

namespace {
// A function-local static, created on first use as Default, shared by every screen.
QpBaseViewController::StatusBarStyle& statusStyle() {
    static QpBaseViewController::StatusBarStyle style = QpBaseViewController::StatusBarStyle::Default;
    return style;
}
}  // namespace

QpBaseViewController::QpBaseViewController(QWidget* parent) : QpViewController(parent) {}

QpBaseViewController::~QpBaseViewController() {
    // The bar items and the title view belong to the screen, as its navigation item holds them.
    QList<QPointer<QWidget>> items = m_ownedItems;
    // An item can sit in several of these lists, for example a made back item that is also in
    // m_ownedItems. Deleting it through one QPointer nulls the others, so the `item` check below
    // deletes it only once.
    items << m_leftItems << m_rightItems << m_backItem << m_supplementBackButton;
    if (m_ownTitleView) items << m_ownTitleView;
    // The navigation item's title view is deleted even when the caller passed it in with the View
    // style, because m_ownTitleView holds only search boxes.
    if (QWidget* titleView = navigationItem()->titleView()) items << titleView;
    for (const QPointer<QWidget>& item : items)
        if (item && item != this) delete item.data();
    // Guarded completions of a screen that is gone never run their loadingHide; its blocking
    // indicator must not outlive it.
    if (m_countLoading > 0) QpHud::hideHudMessage();
}

// --- Loading indicator and toast ---

void QpBaseViewController::toast(const QString& message) { QpHud::toastMessage(message, QpWindow::keyWindow()); }

void QpBaseViewController::loadingShow() {
    // Only the 0 to 1 step shows the indicator. For example, show, show, hide leaves the count at
    // 1 and the indicator up, and a second hide brings it to 0 and removes it.
    m_countLoading += 1;
    if (m_countLoading == 1) QpHud::showHudMessage(u"加载中"_s, QpWindow::keyWindow());
}

void QpBaseViewController::loadingHide() {
    // The count never goes below 0, so an extra hide keeps it at 0 and calls hideHudMessage again.
    if (m_countLoading > 0) m_countLoading -= 1;
    if (m_countLoading == 0) QpHud::hideHudMessage();
}

void QpBaseViewController::hideTabBar(bool hide) {
    QpRootFrame* frame = QpRootFrame::windowRoot();
    // Without the root frame as window root, nothing happens.
    if (!frame) return;
    if (hide) frame->hideTabBar();
    else frame->showTabBar();
}

bool QpBaseViewController::popToUIViewControllerClass(const QMetaObject& cls) {
    QpNavigationController* nav = navigationController();
    if (!nav) return false;
    // Searches from the front of the stack, so the first match is the lowest screen. inherits also
    // matches the class itself.
    for (QpViewController* controller : nav->viewControllers()) {
        if (controller->metaObject()->inherits(&cls)) {
            nav->popToViewController(controller, true);
            return true;
        }
    }
    return false;
}

bool QpBaseViewController::popToUIViewControllerClass(const QString& name) {
    return QpPopToScreen(navigationController(), name);
}

// --- Back swipe ---

void QpBaseViewController::setBackSwipe(QpBackSwipe policy, QpGestureRecognizerDelegate* rule) {
    if (policy == QpBackSwipe::Standard) {
        // Uses the stack saved when the other policy was set, not the current
        // navigationController(), so the policy can still be undone after the screen has left that
        // stack.
        QpScreenEdgePanGestureRecognizer* gesture =
            m_backSwipeStack ? m_backSwipeStack->interactivePopGestureRecognizer() : nullptr;
        // Undone once: a second Standard finds nothing left to restore.
        const QpBackSwipe taken = std::exchange(m_backSwipe, QpBackSwipe::Standard);
        if (!gesture) return;
        switch (taken) {
        case QpBackSwipe::Standard:
            return;
        case QpBackSwipe::Off:
            gesture->setEnabled(true);
            return;
        case QpBackSwipe::Refused:
            // Brings back the earlier delegate only while the screen's rule is still in place, so
            // a delegate another screen installed since then is left alone.
            if (gesture->delegate() == m_backSwipeRule) gesture->setDelegate(m_backSwipeDelegateBefore.get());
            gesture->setEnabled(true);
            return;
        case QpBackSwipe::OwnRule:
            if (gesture->delegate() != m_backSwipeRule) return;   // another screen took it meanwhile
            gesture->setDelegate(nullptr);
            gesture->setEnabled(true);
            return;
        }
        return;
    }
    QpNavigationController* nav = navigationController();
    // Saved even when null, so a later Standard then finds no gesture and only resets the policy.
    m_backSwipeStack = nav;
    m_backSwipe = policy;
    m_backSwipeRule = rule;
    QpScreenEdgePanGestureRecognizer* gesture = nav ? nav->interactivePopGestureRecognizer() : nullptr;
    if (!gesture) return;
    switch (policy) {
    case QpBackSwipe::Standard:
        return;
    case QpBackSwipe::Off:
        gesture->setEnabled(false);
        return;
    case QpBackSwipe::Refused:
        // Keeps the delegate that was there before, unless it is already this rule. Setting
        // Refused twice therefore does not save the rule as its own predecessor.
        if (gesture->delegate() != rule) m_backSwipeDelegateBefore.set(gesture->delegate());
        gesture->setDelegate(rule);
        gesture->setEnabled(false);
        return;
    case QpBackSwipe::OwnRule:
        gesture->setDelegate(rule);
        // With only the root on the stack the swipe stays off, as there is nothing to pop to.
        gesture->setEnabled(nav->viewControllers().size() > 1);
        return;
    }
}

// --- Navigation bar ---

QpBaseViewController::StatusBarStyle QpBaseViewController::statusBarStyle() { return statusStyle(); }

void QpBaseViewController::setNavigationTitle(const QpNaviTitle& title, unsigned titleStyle,
                                              const QpNaviBackItem& backItem, const QpNaviItems& leftItems,
                                              const QpNaviItems& rightItems, QpNaviBlock blocl) {
    QpNavigationController* nav = navigationController();
    // Returns before the block is stored, so on a screen that is not yet pushed the whole call has
    // no effect.
    if (!nav) return;
    m_naviBlock = std::move(blocl);
    setNaviHidden(titleStyle == QpNaviTitleStyle::Hidden);

    // Title.
    QpNavigationItem* item = navigationItem();
    QWidget* titleView = nullptr;
    if (titleStyle == QpNaviTitleStyle::Text) {
        // The Text style with a title that is not text clears the title.
        setTitle(title.isText() ? title.text() : QString());
    } else if (titleStyle == QpNaviTitleStyle::View && title.isView()) {
        titleView = title.view();   // the title text stays as it was
    } else if (titleStyle == QpNaviTitleStyle::Search) {
        titleView = getTitleViewWithType(titleStyle, title.isText() ? QVariant(title.text()) : QVariant());
    } else {
        setTitle(QString());
    }
    // The title view takes the bar's full size at this moment; later bar resizes are not applied
    // here.
    if (titleView) titleView->resize(nav->navigationBar()->size());
    QPointer<QWidget> oldTitleView = m_ownTitleView;
    // Only search boxes made here are owned and later replaced. A view the caller passed in is not
    // deleted by a later set-up.
    m_ownTitleView = (titleStyle == QpNaviTitleStyle::Search) ? titleView : nullptr;
    item->setTitleView(titleView);
    // The old owned view is deleted only after the item holds its successor, so the item never
    // points at a deleted view.
    if (oldTitleView && oldTitleView != titleView) delete oldTitleView.data();

    // Back item.
    QPointer<QWidget> oldBack = m_backItem;
    if (backItem.isItem()) {
        m_backItem = backItem.item();
        adopt(m_backItem);
    } else if (backItem.isNumber() && backItem.number() == 0) {
        m_backItem = nullptr;
        item->setHidesBackButton(true);
        m_supplementBack = false;
    } else {
        // An untitled back item: screens pushed above show the bare back arrow.
        auto* untitled = new QpButton(this);
        untitled->hide();
        m_ownedItems.append(untitled);
        m_backItem = untitled;
        item->setHidesBackButton(false);
        m_supplementBack = backItem.isNumber();
    }
    // A replaced back item is deleted only when this screen made it. A caller's widget stays
    // alive.
    if (oldBack && oldBack != m_backItem && m_ownedItems.contains(oldBack)) {
        m_ownedItems.removeAll(oldBack);
        delete oldBack.data();
    }

    // Left and right items.
    if (!leftItems.isNil()) {
        QList<QPointer<QWidget>> old = m_leftItems;
        m_leftItems = buildItems(leftItems);
        releaseItems(old, m_leftItems);
    }
    // Runs even for nil left items, because the extra back button depends on the stack position
    // and the back-button flag, which may have changed since the last set-up.
    applyLeftItems();
    if (!rightItems.isNil()) {
        QList<QPointer<QWidget>> old = m_rightItems;
        m_rightItems = buildItems(rightItems);
        QList<QWidget*> list;
        for (const auto& w : m_rightItems)
            if (w) list.append(w);
        // Null pointers are left out, since a caller's item may have been deleted elsewhere.
        item->setRightBarButtonItems(list);
        releaseItems(old, m_rightItems);
    }

    // Every screen that sets up its bar hides the tab bar; the tabs' root screens show it again.
    if (QpRootFrame* frame = QpRootFrame::windowRoot()) frame->hideTabBar();
}

void QpBaseViewController::setNavigationTitle(const QpNaviTitle& title) {
    QpNavigationController* nav = navigationController();
    QpNaviItems left;
    // The Back item code appears only above the root. A lone root screen gets no back arrow.
    if (nav && nav->viewControllers().size() >= 2) left = QpNaviItems{QpNaviItemCode::Back};
    setNavigationTitle(title, title.isNil() ? QpNaviTitleStyle::Hidden : QpNaviTitleStyle::Text, QpNaviBackItem(0),
                       left, QpNaviItems(), QpNaviBlock());
}

void QpBaseViewController::adopt(QWidget* item) {
    // Only widgets without a parent are taken over and hidden. Adopted widgets stay out of
    // m_ownedItems, so releaseItems never deletes them.
    if (item && !m_ownedItems.contains(item) && !item->parentWidget()) {
        item->setParent(this);
        item->hide();
    }
}

QList<QPointer<QWidget>> QpBaseViewController::buildItems(const QpNaviItems& items) {
    QList<QPointer<QWidget>> out;
    for (const QpNaviItem& entry : items.items()) {
        if (entry.isItem()) {
            if (QWidget* w = entry.item()) {
                adopt(w);
                out.append(w);
            }
        } else if (entry.code() > 1) {
            if (QWidget* w = getBarButtonItemWithType(entry.code(), QVariant())) {
                QpViewTag::setTag(w, entry.code());
                out.append(w);
            }
        }
    }
    return out;
}

void QpBaseViewController::releaseItems(const QList<QPointer<QWidget>>& old, const QList<QPointer<QWidget>>& keep) {
    // Items made here for an earlier set-up go; items the screen handed in stay the screen's.
    for (const QPointer<QWidget>& w : old) {
        // Skips items that are gone, items reused in the new list and items the screen was handed.
        if (!w || keep.contains(w) || !m_ownedItems.contains(w)) continue;
        m_ownedItems.removeAll(w);
        delete w.data();
    }
}

void QpBaseViewController::applyLeftItems() {
    QpNavigationItem* item = navigationItem();
    QList<QWidget*> list;
    for (const auto& w : m_leftItems)
        if (w) list.append(w);
    // Left items shown beside the back button: the bar shows either, so the back button joins them.
    QpNavigationController* nav = navigationController();
    // Index 0 is the root, so the root screen never gets the extra back button.
    const bool showsBack = nav && nav->viewControllers().indexOf(this) > 0 && !item->hidesBackButton();
    // For example, on stack [A, B], if B asked for it and has one left item, the list becomes
    // [back button, item].
    if (m_supplementBack && showsBack && !list.isEmpty()) {
        // Made once and reused by later set-ups. It pops the stack directly, without asking the
        // navigation block.
        if (!m_supplementBackButton) {
            auto* back = new QpButton(this);
            back->setObjectName(u"qpSupplementBack"_s);
            back->setImage(QpImages::named(u"ic_back-vector_l"_s));
            back->setFixedSize(36, 44);
            back->hide();
            connect(back, &QAbstractButton::clicked, this, [this] {
                if (QpNavigationController* n = navigationController()) n->popViewController(true);
            });
            m_supplementBackButton = back;
        }
        list.prepend(m_supplementBackButton);
    }
    item->setLeftBarButtonItems(list);
}

void QpBaseViewController::setNaviAlpha(double alpha) {
    QpNavigationController* nav = navigationController();
    if (!nav || !nav->navigationBar()) return;
    nav->setNavigationBarAlpha(alpha);
    // For example, alpha 0 or below gives LightContent, and 0.5 gives Default.
    statusStyle() = alpha <= 0 ? StatusBarStyle::LightContent : StatusBarStyle::Default;
}

double QpBaseViewController::naviAlpha() const {
    QpNavigationController* nav = navigationController();
    // Also 0 when the controller has no bar.
    if (!nav || !nav->navigationBar()) return 0;
    return nav->navigationBarAlpha();
}

void QpBaseViewController::setNaviHidden(bool hidden) {
    QpNavigationController* nav = navigationController();
    if (!nav) return;
    nav->setNavigationBarHidden(hidden, false);
    statusStyle() = hidden ? StatusBarStyle::LightContent : StatusBarStyle::Default;
}

bool QpBaseViewController::naviHidden() const {
    QpNavigationController* nav = navigationController();
    return nav ? nav->isNavigationBarHidden() : true;
}

QWidget* QpBaseViewController::getNavigationItemWithType(int type, int index) const {
    QList<QWidget*> all;
    if (m_backItem) all.append(m_backItem);
    for (const auto& w : m_leftItems)
        if (w) all.append(w);
    for (const auto& w : m_rightItems)
        if (w) all.append(w);
    int count = 0;
    for (QWidget* w : all) {
        // index counts only items with the matching tag. For example, type Back with index 1 is
        // the second Back-tagged item, wherever it sits among the back, left and right items.
        if (QpViewTag::tag(w) != type) continue;
        if (count == index) return w;
        ++count;
    }
    return nullptr;
}

QWidget* QpBaseViewController::getTitleViewWithType(unsigned type, const QVariant& data) {
    if (type != QpNaviTitleStyle::Search) return nullptr;
    // The search data becomes the box's text; a null QVariant gives an empty string.
    auto* box = new QpNaviSearchBox(data.toString(), this);
    box->hide();
    connect(box, &QpNaviSearchBox::clicked, this, [this, box] { actionNaviTitleSearch(box); });
    return box;
}

QWidget* QpBaseViewController::getBarButtonItemWithType(int type, const QVariant&) {
    auto makeImageItem = [this](const QString& image) {
        auto* b = new QpButton(this);
        b->setImage(QpImages::named(image));
        b->setFixedSize(36, 44);
        return b;
    };
    auto makeTextItem = [this](const QString& text, const QColor& color) {
        auto* b = new QpButton(text, this);
        b->setFontSize(QpPalette::kFontTitle);
        b->setTitleColor(color);
        // The width is the text's natural width plus 12; the height is fixed at 44, like the image
        // items.
        b->setFixedSize(b->sizeHint().width() + 12, 44);
        return b;
    };
    QpButton* item = nullptr;
    switch (type) {
    case QpNaviItemCode::Back:
    case QpNaviItemCode::BackYellow:
        item = makeImageItem(type == QpNaviItemCode::Back ? u"ic_back-vector_l"_s
                                                          : u"ic_yellow-vector"_s);
        connect(item, &QAbstractButton::clicked, this, [this, item] { actionNaviItemBack(item); });
        break;
    case QpNaviItemCode::More:
    case QpNaviItemCode::MoreYellow:
        item = makeImageItem(type == QpNaviItemCode::More ? u"ic_more_b"_s : u"ic_more_yel"_s);
        connect(item, &QAbstractButton::clicked, this, [this, item] { actionNaviItemMore(item); });
        break;
    case QpNaviItemCode::Edit:
        item = new QpButton(this);
        item->setFixedSize(40, 40);
        item->setFontSize(QpPalette::kFontBody);
        item->setTitleColor(QpPalette::kAccent);
        item->setTitle(u"编辑"_s, QpButton::Normal);
        // The button's selected state switches between the two titles, and actionNaviItemEidt
        // flips that state on each tap.
        item->setTitle(u"完成"_s, QpButton::Selected);
        connect(item, &QAbstractButton::clicked, this, [this, item] { actionNaviItemEidt(item); });
        break;
    case QpNaviItemCode::Confirm:
        item = makeTextItem(u"确定"_s, QpPalette::kAccent);
        connect(item, &QAbstractButton::clicked, this, [this, item] { actionNaviItemConfirm(item); });
        break;
    case QpNaviItemCode::Cancel:
        item = makeTextItem(u"取消"_s, QpPalette::kTextDark);
        connect(item, &QAbstractButton::clicked, this, [this, item] { actionNaviItemCancel(item); });
        break;
    case QpNaviItemCode::Map:
        item = makeImageItem(u"ic_map_gray_gg"_s);
        connect(item, &QAbstractButton::clicked, this, [this, item] { actionNaviItemMap(item); });
        break;
    default:
        return nullptr;
    }
    // Every made item is named and tagged by its code, hidden until the bar shows it, and owned
    // until replaced or until the screen is destroyed.
    item->setObjectName(u"qpNaviItem%1"_s.arg(type));
    QpViewTag::setTag(item, type);
    item->hide();
    m_ownedItems.append(item);
    return item;
}

bool QpBaseViewController::callNaviBlock(unsigned event, int index, bool* called) {
    // The block is read anew at each tap and copied, so that it may replace itself.
    const QpNaviBlock block = m_naviBlock;
    // Lets callers tell "no block" apart from "block returned false", since both return false.
    if (called) *called = bool(block);
    return block ? block(event, index) : false;
}

void QpBaseViewController::popSelf() {
    if (QpNavigationController* nav = navigationController()) nav->popViewController(true);
}

void QpBaseViewController::actionNaviItemBack(QWidget*) {
    // The block may destroy the screen, for example by popping it, so the default is applied only
    // if the screen still exists.
    QPointer<QpBaseViewController> self(this);
    const bool handled = callNaviBlock(QpNaviEvent::Back, 0);
    // Back and Cancel pop the screen whenever the block does not handle the tap, including when
    // there is no block at all.
    if (self && !handled) self->popSelf();
}

void QpBaseViewController::actionNaviItemCancel(QWidget*) {
    QPointer<QpBaseViewController> self(this);
    const bool handled = callNaviBlock(QpNaviEvent::Cancel, 0);
    if (self && !handled) self->popSelf();
}

void QpBaseViewController::actionNaviItemConfirm(QWidget*) {
    QPointer<QpBaseViewController> self(this);
    bool called = false;
    const bool handled = callNaviBlock(QpNaviEvent::Confirm, 0, &called);
    // Confirm pops only when a block exists and returns false. With no block the tap does nothing.
    if (self && called && !handled) self->popSelf();
}

void QpBaseViewController::actionNaviTitleSearch(QWidget*) {
    bool called = false;
    const bool handled = callNaviBlock(QpNaviEvent::TitleSearch, 0, &called);
    if (called && !handled)
        QpAlertView::alert(u"debug"_s, u"title click"_s, u"ok"_s, {})->show();
}

void QpBaseViewController::actionNaviItemEidt(QWidget* sender) {
    if (auto* button = qobject_cast<QpButton*>(sender)) button->setSelected(!button->isSelected());
    // The selection flips before the block runs, so the block sees the new state.
    callNaviBlock(QpNaviEvent::Edit, 0);
}

// Map has no default; only the block acts on it.
void QpBaseViewController::actionNaviItemMap(QWidget*) { callNaviBlock(QpNaviEvent::Map, 0); }

void QpBaseViewController::actionNaviItemMore(QWidget* sender) {
    QPointer<QpBaseViewController> self(this);
    if (callNaviBlock(QpNaviEvent::More, 0) || !self) return;
    // Without a list of its own, the menu offers only Home.
    const QList<int> items = m_naviMoreItems.value_or(QList<int>{QpNaviMoreCode::Home});
    // The menu's callback holds a QPointer, so a choice made after the screen is gone is ignored.
    QpPopOverMenu::showMenuOn(sender, items, [self](int code) {
        if (self) self->actionNaviItemMoreItem(code);
    });
}

void QpBaseViewController::actionNaviItemMoreItem(int code) {
    const bool handled = callNaviBlock(QpNaviEvent::MoreItem, code);
    // Only an unhandled Home choice has a default; any other code is up to the block.
    if (code != QpNaviMoreCode::Home || handled) return;
    QpRootFrame::toHomeTab();
}

// --- List placeholder ---

void QpBaseViewController::addListTypeView(QWidget* view, unsigned type, const QString& image, const QString& msg,
                                           const QString& buttonTitle, std::function<void()> click) {
    // Passes the call through unchanged; the placeholder logic lives in QpBaseListTypeInfo.
    QpBaseListTypeInfo::addListTypeView(view, type, image, msg, buttonTitle, std::move(click));
}

void QpBaseViewController::clearListTypeView(QWidget* view) { QpBaseListTypeInfo::clearListTypeView(view); }
