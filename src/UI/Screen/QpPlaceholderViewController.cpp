#include "QpPlaceholderViewController.h"
#include "QpLabel.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

const QString QpPlaceholderViewController::kUnderConstruction = u"功能建设中"_s;

QpPlaceholderViewController::QpPlaceholderViewController(const QString& name, const QString& title, QWidget* parent)
    : QpBaseViewController(parent), m_name(name) {
    setObjectName(name);   // the class name, by which tests find the screen; never shown
    setTitle(title);
}

void QpPlaceholderViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(title());
    QpNavigationController* nav = navigationController();
    // value(0) gives nullptr on an empty stack, so a screen that is not at the root leaves the tab
    // bar as it is.
    if (nav && nav->viewControllers().value(0) == this) hideTabBar(false);
}

// The screen's title and one line saying the screen is still being built, centred on the page grey.
void QpPlaceholderViewController::viewDidLoad() {
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(QpPalette::kMargin);
    layout->addStretch(1);
    auto* heading = new QpLabel(title(), this);
    heading->setObjectName(u"qpPlaceholderTitle"_s);
    heading->setTextAlignment(Qt::AlignCenter);
    heading->setFontSize(QpPalette::kFontLargeTitle, true);
    heading->setTextColor(QpPalette::kTextDark);
    // An empty title hides the heading, leaving only the centred line between the two stretches.
    heading->setHidden(title().isEmpty());
    layout->addWidget(heading);
    auto* line = new QpLabel(kUnderConstruction, this);
    line->setObjectName(u"qpPlaceholderLine"_s);
    line->setTextAlignment(Qt::AlignCenter);
    line->setFontSize(QpPalette::kFontBody);
    line->setTextColor(QpPalette::kTextGrey);
    layout->addWidget(line);
    layout->addStretch(1);
}

bool QpPlaceholderViewController::registerScreen(const QString& storyboard, const QString& identifier,
                                                 const QString& title) {
    // The identifier becomes the screen's object name, so the registered identifier and the name
    // tests look for stay the same.
    return QpScreenRegistry::registerScreen(storyboard, identifier, [identifier, title]() -> QpViewController* {
        return new QpPlaceholderViewController(identifier, title);
    });
}

bool QpPlaceholderViewController::registerNavigation(const QString& storyboard, const QString& navigationIdentifier,
                                                     const QString& rootName, const QString& title) {
    // Captured by value: navigationIdentifier only names the registry entry, while rootName names
    // the screen inside the new stack.
    return QpScreenRegistry::registerScreen(storyboard, navigationIdentifier, [rootName, title]() -> QpViewController* {
        return new QpNavigationController(new QpPlaceholderViewController(rootName, title));
    });
}
