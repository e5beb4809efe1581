#pragma once
#include "QpBaseViewController.h"
#include "QpScreens.h"

// Stands in for a screen whose subsystem is not built yet: its bar and body show the screen's Chinese
// title and one line "功能建设中" (the class name is only its object name, for tests), and it keeps
// what callers give it as properties (setProperty), where tests can read them back. It follows the bar conventions: a tab's root shows the tab bar, a pushed one hides it.
class QpPlaceholderViewController : public QpBaseViewController {
    Q_OBJECT
public:
    explicit QpPlaceholderViewController(const QString& name, const QString& title = {}, QWidget* parent = nullptr);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    QString screenName() const { return m_name; }
    static const QString kUnderConstruction;   // "功能建设中"

    // Registers a placeholder under (storyboard, identifier), and a navigation scene whose root is one.
    static bool registerScreen(const QString& storyboard, const QString& identifier, const QString& title = {});
    static bool registerScreen(const QpScreenId& id, const QString& title = {}) {
        return registerScreen(id.storyboardString(), id.nameString(), title);
    }
    static bool registerNavigation(const QString& storyboard, const QString& navigationIdentifier,
                                   const QString& rootName, const QString& title = {});

private:
    QString m_name;
};
