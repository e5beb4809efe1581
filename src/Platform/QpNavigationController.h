#pragma once
#include "QpViewController.h"
#include <QList>

class QpNavigationBar;
class QStackedLayout;

// A stack of screens under one navigation bar. Every transition records whether it was asked
// to animate; transitions themselves are immediate.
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

    // The animated flag of the last transition, and how many transitions ran (for tests).
    bool lastTransitionAnimated() const { return m_lastAnimated; }

    QList<QpViewController*> childrenForAppearance() const override;

Q_SIGNALS:
    void stackChanged();

private:
    void showTop(QpViewController* previous, bool animated);
    void discard(const QList<QpViewController*>& controllers);
    QList<QPointer<QpViewController>> m_stack;
    QpNavigationBar* m_bar = nullptr;
    QWidget* m_content = nullptr;
    QStackedLayout* m_stackLayout = nullptr;
    bool m_barHidden = false;
    bool m_lastAnimated = false;
};
