#pragma once
#include "QpViewController.h"
#include <QList>

class QpNavigationBar;
class QpScreenEdgePanGestureRecognizer;
class QStackedLayout;

// A stack of screens under one navigation bar. Every transition records whether it was asked
// to animate; transitions from code are immediate.
//
// A drag from the left edge (interactivePopGestureRecognizer) goes back: the top screen follows
// the finger over the one below; let go past half the width it slides off and is popped
// (animated), short of that it slides back and nothing changes. The screens get their appearance
// calls when the pop happens, not while the finger moves. The drag begins only with a screen to
// go back to, nothing presented, the recognizer enabled (screens switch it off while they are
// shown) and its delegate agreeing.
class QpNavigationController : public QpViewController {
    Q_OBJECT
public:
    explicit QpNavigationController(QpViewController* root = nullptr, QWidget* parent = nullptr);
    ~QpNavigationController() override;

    void pushViewController(QpViewController* controller, bool animated);
    QpViewController* popViewController(bool animated);                  // nullptr at the root
    QList<QpViewController*> popToViewController(QpViewController* controller, bool animated);
    QList<QpViewController*> popToRootViewController(bool animated);
    void setViewControllers(const QList<QpViewController*>& controllers, bool animated);

    QList<QpViewController*> viewControllers() const;
    QpViewController* topViewController() const;
    QpViewController* visibleViewController() const;

    QpNavigationBar* navigationBar() const { return m_bar; }
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    qreal navigationBarAlpha() const;
    void setNavigationBarAlpha(qreal alpha);
    // A screen whose content starts at the top of the window, under the bar (a picture seen through a
    // see-through bar); every other screen starts below the bar. Kept per screen, applied while it is on top.
    void setContentUnderBar(QpViewController* controller, bool under);
    bool isContentUnderBar(const QpViewController* controller) const;

    // The animated flag of the last transition, and how many transitions ran (for tests).
    bool lastTransitionAnimated() const { return m_lastAnimated; }

    QList<QpViewController*> childrenForAppearance() const override;

    // The stack's back drag: enabled flag and delegate (not owned) are per stack.
    QpScreenEdgePanGestureRecognizer* interactivePopGestureRecognizer() const { return m_popGesture; }

Q_SIGNALS:
    void stackChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The bar across the top and the stack's content below it, or under it for a screen that asks.
    void layoutBar();
    void showTop(QpViewController* previous, bool animated);
    void discard(const QList<QpViewController*>& controllers);
    // The back drag: the top screen follows the finger over the one below, then settles.
    void popGestureBegan();
    void popGestureMoved(qreal translationX);
    void popGestureSettle(bool popping);
    void popGestureReset();
    QList<QPointer<QpViewController>> m_stack;
    QList<QPointer<QpViewController>> m_underBar;   // the screens whose content starts under the bar
    QpNavigationBar* m_bar = nullptr;
    QWidget* m_content = nullptr;
    QStackedLayout* m_stackLayout = nullptr;
    bool m_barHidden = false;
    bool m_lastAnimated = false;
    QpScreenEdgePanGestureRecognizer* m_popGesture = nullptr;
    QPointer<QpViewController> m_swipedTop, m_swipedBelow;   // set from the drag's start to its end
    int m_swipeSerial = 0;                                     // a settle animation acts only for its drag
};
