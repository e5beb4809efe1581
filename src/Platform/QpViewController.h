#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QpNavigationController;
class QpTabBarController;

// What a navigation bar shows for one screen: title or title view, and the bar items.
class QpNavigationItem : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QWidget* titleView() const { return m_titleView; }
    void setTitleView(QWidget* view);
    QList<QWidget*> leftBarButtonItems() const;
    QList<QWidget*> rightBarButtonItems() const;
    void setLeftBarButtonItems(const QList<QWidget*>& items);
    void setRightBarButtonItems(const QList<QWidget*>& items);
    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides);
Q_SIGNALS:
    void changed();
private:
    QString m_title;
    QPointer<QWidget> m_titleView;
    QList<QPointer<QWidget>> m_left, m_right;
    bool m_hidesBackButton = false;
};

// Base of every screen. The controller is its own view; the view is built once, lazily, in
// viewDidLoad. Containers (navigation, tabs, the window) call the appearance methods.
class QpViewController : public QWidget {
    Q_OBJECT
public:
    explicit QpViewController(QWidget* parent = nullptr);
    ~QpViewController() override;

    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_viewLoaded; }
    QWidget* view() { loadViewIfNeeded(); return this; }

    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QpNavigationItem* navigationItem() { return &m_navigationItem; }

    QpNavigationController* navigationController() const;
    QpTabBarController* tabBarController() const;
    QpViewController* parentViewController() const { return m_parentController; }
    void setParentViewController(QpViewController* parent) { m_parentController = parent; }

    // Modal presentation over the whole window.
    void presentViewController(QpViewController* controller, bool animated, std::function<void()> completion = {});
    void dismissViewController(bool animated, std::function<void()> completion = {});
    QpViewController* presentedViewController() const { return m_presented; }
    QpViewController* presentingViewController() const { return m_presenting; }

    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBar; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBar = hides; }

    // The storyboard and identifier the controller was made from (set by the screen registry).
    QString storyboardName() const { return m_storyboard; }
    QString storyboardIdentifier() const { return m_identifier; }
    void setStoryboardOrigin(const QString& storyboard, const QString& identifier);

    // Appearance transitions, forwarded to the children that are on screen.
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    Appearance appearance() const { return m_appearance; }
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    virtual QList<QpViewController*> childrenForAppearance() const { return {}; }

Q_SIGNALS:
    void titleChanged(const QString& title);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_viewLoaded = false;
    bool m_hidesBottomBar = false;
    QString m_title;
    QString m_storyboard, m_identifier;
    QpNavigationItem m_navigationItem;
    QPointer<QpViewController> m_parentController;
    QPointer<QpViewController> m_presented;
    QPointer<QpViewController> m_presenting;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_pendingAnimated = false;
};
