#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QpViewController;

// Storyboard name + identifier -> a factory for the screen. Names are case-sensitive.
class QpScreenRegistry {
public:
    using Factory = std::function<QpViewController*()>;
    static bool registerScreen(const QString& storyboard, const QString& identifier, Factory factory);
    // A new screen, or nullptr when nothing is registered under that pair.
    static QpViewController* instantiate(const QString& storyboard, const QString& identifier);
    static bool contains(const QString& storyboard, const QString& identifier);
    static QStringList identifiers(const QString& storyboard);
};

// Registers a screen class under its own class name in a storyboard, at static-initialisation time.
#define QP_REGISTER_SCREEN(Class, Storyboard)                                                       \
    static const bool qp_registered_##Class = QpScreenRegistry::registerScreen(                     \
        QStringLiteral(Storyboard), QStringLiteral(#Class), []() -> QpViewController* { return new Class; })

// Registers a navigation controller scene whose root is a new `RootClass`.
#define QP_REGISTER_NAVIGATION(Identifier, Storyboard, RootClass)                                   \
    static const bool qp_registered_nav_##Identifier = QpScreenRegistry::registerScreen(            \
        QStringLiteral(Storyboard), QStringLiteral(#Identifier),                                     \
        []() -> QpViewController* { return new QpNavigationController(new RootClass); })
