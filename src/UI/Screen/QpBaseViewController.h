#pragma once
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

#include "QpGestureRecognizerDelegate.h"
#include "QpNaviTypes.h"
#include "QpScreens.h"
#include "QpViewController.h"
#include "QpWeakDelegate.h"

class QpButton;
class QpNavigationController;

// How the back swipe of a screen's navigation stack behaves while the screen is shown.
enum class QpBackSwipe {
    Standard,     // as the stack had it: undoes what the screen's last other policy changed, on that stack
    Off,          // switched off
    Refused,      // switched off, and the screen's rule is asked first (and refuses); the delegate it replaced
                  // comes back after
    OwnRule,      // the screen's rule is asked first (it runs the screen's way back); on above the root of the
                  // stack only; afterwards the swipe is the stack's own again, with no one asked first
};

// The base of every screen: the shared screen behaviour.
// - Loading indicator and toast: loadingShow/loadingHide count per screen around the process-wide
//   indicator; toast shows a text for 3 s. Both go over the key window.
// - Navigation bar: one set-up call (title style, back item, left and right items, navigation
//   block), bar alpha and hiding, and the defaults for taps the block leaves unhandled.
// - List placeholder: an overlay over a view of the screen, with a picture, a text and a button.
// - guarded(): wraps a completion so that it is dropped once the screen is gone; storing(): one that
//   runs to its end even then, for answers that change stored state.
class QpBaseViewController : public QpViewController {
    Q_OBJECT
public:
    explicit QpBaseViewController(QWidget* parent = nullptr);
    ~QpBaseViewController() override;

    // --- Loading indicator and toast ---
    // Over the key window, so a completion whose screen has gone can still say what happened.
    static void toast(const QString& message);
    void loadingShow();   // shows "加载中" on this screen's first unbalanced call
    void loadingHide();   // removes the indicator whenever this screen's count is (or stays) 0
    quint64 countLoading() const { return m_countLoading; }
    void setCountLoading(quint64 count) { m_countLoading = count; }

    // YES hides, NO shows the root frame's tab bar (when the window's root is the frame).
    void hideTabBar(bool hide);
    // Pops back to the lowest screen in the stack of that class (or a subclass); false when there is
    // no navigation controller or no such screen.
    bool popToUIViewControllerClass(const QMetaObject& cls);
    template <typename T>
    bool popToUIViewControllerClass() { return popToUIViewControllerClass(T::staticMetaObject); }
    // The same by registered name (storyboard identifier or class name, see QpScreenLookup.h), for a
    // screen of another feature folder whose header this one cannot include.
    bool popToUIViewControllerClass(const QString& name);
    bool popToUIViewControllerClass(const QpScreenId& screen) { return popToUIViewControllerClass(screen.nameString()); }

    // Switches the back swipe of this screen's stack (see QpBackSwipe); `rule` is the delegate the
    // Refused and OwnRule policies put first. A screen switches it when it appears and sets Standard
    // when it goes; Standard acts on the stack the other policy was set on, even once the screen is off it.
    void setBackSwipe(QpBackSwipe policy, QpGestureRecognizerDelegate* rule = nullptr);

    // A slot in which a screen keeps its observer of push notices; only stored and returned.
    QVariant pushContentObserver() const { return m_pushContentObserver; }
    void setPushContentObserver(const QVariant& observer) { m_pushContentObserver = observer; }

    // The completion `f` made safe for asynchronous calls: it runs only while this screen exists.
    template <typename F>
    auto guarded(F f) {
        return [screen = QPointer<QpBaseViewController>(this), f = std::move(f)](auto&&... args) {
            if (screen) f(std::forward<decltype(args)>(args)...);
        };
    }

    // The completion `f` of a call whose accepted answer changes stored state (the password, the user
    // name, the session's user record): it runs to its end whether or not this screen still exists, as
    // the server has acted either way. `f` gets the screen first, null once it has gone, so the steps
    // that touch the screen itself (its loading indicator, its rows, popping it) are skipped then. A
    // screen that needs its own members names its class: storing<QpMineUserViewController>(...).
    template <typename Screen = QpBaseViewController, typename F>
    auto storing(F f) {
        return [screen = QPointer<Screen>(qobject_cast<Screen*>(this)), f = std::move(f)](auto&&... args) {
            f(screen.data(), std::forward<decltype(args)>(args)...);
        };
    }

    // --- Navigation bar ---
    // Nothing happens without a navigation controller (the block is not even stored). Otherwise:
    // stores the block, hides the bar for style 0, sets the title per style, the back item, the left
    // and right items (nil lists leave them as they are), and hides the root frame's tab bar.
    void setNavigationTitle(const QpNaviTitle& title, unsigned titleStyle, const QpNaviBackItem& backItem = {},
                            const QpNaviItems& leftItems = {}, const QpNaviItems& rightItems = {},
                            QpNaviBlock blocl = {});
    // Short form: style 1 (0 for a nil title), no back button, the back arrow item when the stack
    // holds two or more screens, no block.
    void setNavigationTitle(const QpNaviTitle& title);

    void setNaviAlpha(double alpha);
    double naviAlpha() const;          // 0 without a navigation controller
    void setNaviHidden(bool hidden);
    bool naviHidden() const;           // true without a navigation controller
    void setNaviBlock(QpNaviBlock block) { m_naviBlock = std::move(block); }
    QpNaviBlock naviBlock() const { return m_naviBlock; }
    void setNaviMoreItems(const QList<int>& items) { m_naviMoreItems = items; }
    void clearNaviMoreItems() { m_naviMoreItems.reset(); }
    std::optional<QList<int>> naviMoreItems() const { return m_naviMoreItems; }

    // The item with that code at that position among the back item, left items and right items
    // (counted from 0 in that order); null when there are fewer.
    QWidget* getNavigationItemWithType(int type, int index) const;
    // The search box for style 3; null for other styles.
    QWidget* getTitleViewWithType(unsigned type, const QVariant& data);
    // A new bar item for an item code, or null for codes without an item. `data` is not used.
    QWidget* getBarButtonItemWithType(int type, const QVariant& data);
    // The item set up as back item for screens pushed above (null when none).
    QWidget* backBarButtonItem() const { return m_backItem; }
    bool leftItemsSupplementBackButton() const { return m_supplementBack; }

    // Tap handling of the bar items (the items call these; tests may too).
    void actionNaviItemBack(QWidget* sender = nullptr);
    void actionNaviItemMore(QWidget* sender = nullptr);
    void actionNaviItemMoreItem(int code);
    void actionNaviItemEidt(QWidget* sender = nullptr);
    void actionNaviTitleSearch(QWidget* sender = nullptr);
    void actionNaviItemConfirm(QWidget* sender = nullptr);
    void actionNaviItemCancel(QWidget* sender = nullptr);
    void actionNaviItemMap(QWidget* sender = nullptr);

    // The status-bar style the screens asked for last (light over dark or transparent bars).
    enum class StatusBarStyle { Default, LightContent };
    static StatusBarStyle statusBarStyle();

    // --- List placeholder ---
    // Covers `view` with the placeholder (replacing one already there); see QpBaseListTypeInfo.
    void addListTypeView(QWidget* view, unsigned type, const QString& image, const QString& msg,
                         const QString& buttonTitle, std::function<void()> click);
    void clearListTypeView(QWidget* view);

private:
    bool callNaviBlock(unsigned event, int index, bool* called = nullptr);
    void popSelf();
    void applyLeftItems();
    void adopt(QWidget* item);
    void releaseItems(const QList<QPointer<QWidget>>& old, const QList<QPointer<QWidget>>& keep);
    QList<QPointer<QWidget>> buildItems(const QpNaviItems& items);

    quint64 m_countLoading = 0;
    QPointer<QpNavigationController> m_backSwipeStack;   // the stack whose back swipe this screen switched
    QpBackSwipe m_backSwipe = QpBackSwipe::Standard;
    QpGestureRecognizerDelegate* m_backSwipeRule = nullptr;
    QpWeakDelegate<QpGestureRecognizerDelegate> m_backSwipeDelegateBefore;
    QVariant m_pushContentObserver;
    QpNaviBlock m_naviBlock;
    std::optional<QList<int>> m_naviMoreItems;
    QPointer<QWidget> m_backItem;
    bool m_supplementBack = false;
    QList<QPointer<QWidget>> m_leftItems, m_rightItems;
    QPointer<QWidget> m_supplementBackButton;
    QPointer<QWidget> m_ownTitleView;
    // Items this screen's bar set-up made or was given; they live as long as the screen.
    QList<QPointer<QWidget>> m_ownedItems;
};
