/*
 * Shows a placeholder screen that only displays its name, in grey centred text on a light grey
 * background. It also registers factories with QpScreenRegistry that build such a screen alone, or
 * as the root of a new navigation controller.
 */
#include "QpPlaceholderViewController.h"
#include "QpNavigationController.h"
#include "QpScreenRegistry.h"
#include <QLabel>
#include <QVBoxLayout>

QpPlaceholderViewController::QpPlaceholderViewController(const QString& name, const QString& title, QWidget* parent)
    : QpBaseViewController(parent), m_name(name) {
    setObjectName(name);
    // An empty title falls back to the screen's name.
    setTitle(title.isEmpty() ? name : title);
}

void QpPlaceholderViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(title());
    QpNavigationController* nav = navigationController();
    // The tab bar is shown again only when this screen is the first controller of its stack.
    // value(0) gives null on an empty stack, which never matches.
    if (nav && nav->viewControllers().value(0) == this) hideTabBar(false);
}

void QpPlaceholderViewController::viewDidLoad() {
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(245, 245, 245));
    setPalette(p);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(m_name, this);
    // Plain text keeps the name from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color:#959595;font-size:14px;"));
    layout->addWidget(label);
}

bool QpPlaceholderViewController::registerScreen(const QString& storyboard, const QString& identifier,
                                                 const QString& title) {
    // The identifier and title are captured by value, so each factory call builds a fresh screen
    // named after the identifier.
    return QpScreenRegistry::registerScreen(storyboard, identifier, [identifier, title]() -> QpViewController* {
        return new QpPlaceholderViewController(identifier, title);
    });
}

bool QpPlaceholderViewController::registerNavigation(const QString& storyboard, const QString& navigationIdentifier,
                                                     const QString& rootName, const QString& title) {
    // Each call builds a new navigation controller whose root is a new placeholder named rootName.
    // The navigation identifier only keys the registration.
    return QpScreenRegistry::registerScreen(storyboard, navigationIdentifier, [rootName, title]() -> QpViewController* {
        return new QpNavigationController(new QpPlaceholderViewController(rootName, title));
    });
}
