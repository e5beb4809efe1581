#pragma once
#include "QpViewController.h"

// Stands in for a screen whose subsystem is not built yet: shows its name, and keeps what callers
// give it as properties (setProperty), where tests can read them back.
class QpPlaceholderViewController : public QpViewController {
    Q_OBJECT
public:
    explicit QpPlaceholderViewController(const QString& name, QWidget* parent = nullptr);
    void viewDidLoad() override;
    QString screenName() const { return m_name; }

    // Registers a placeholder under (storyboard, identifier), and a navigation scene whose root is one.
    static bool registerScreen(const QString& storyboard, const QString& identifier);
    static bool registerNavigation(const QString& storyboard, const QString& navigationIdentifier,
                                   const QString& rootName);

private:
    QString m_name;
};
