#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

class QpViewController;

// Storyboard name + identifier -> a factory for the screen. Names are case-sensitive.
// A pair is registered once: a second registration of the same pair is refused and logged as an
// error, so a placeholder can never hide the real screen (or the other way round) by link order.
class QpScreenRegistry {
public:
    using Factory = std::function<QpViewController*()>;
    using Pair = QPair<QString, QString>;   // storyboard, identifier

    // False (and nothing changes) for an empty name, no factory, or a pair that is already registered.
    static bool registerScreen(const QString& storyboard, const QString& identifier, Factory factory);
    // A new screen, or nullptr when nothing is registered under that pair.
    static QpViewController* instantiate(const QString& storyboard, const QString& identifier);
    static bool contains(const QString& storyboard, const QString& identifier);
    static QStringList identifiers(const QString& storyboard);
    // Every pair whose registration was refused because it was registered already, in order.
    static QList<Pair> duplicateRegistrations();

    // A storyboard name as the registration macros take it: a constant of the screen names or text.
    static QString storyboardName(QStringView name) { return name.toString(); }
    static QString storyboardName(const char* name) { return QString::fromUtf8(name); }
};

// Registers a screen class under its own class name in a storyboard, at static-initialisation time.
// The storyboard is a constant of the screen names (UI/Screen/QpScreens.h).
#define QP_REGISTER_SCREEN(Class, Storyboard)                                                       \
    static const bool qp_registered_##Class = QpScreenRegistry::registerScreen(                     \
        QpScreenRegistry::storyboardName(Storyboard), QStringLiteral(#Class), []() -> QpViewController* { return new Class; })

// Registers a navigation controller scene whose root is a new `RootClass`.
#define QP_REGISTER_NAVIGATION(Identifier, Storyboard, RootClass)                                   \
    static const bool qp_registered_nav_##Identifier = QpScreenRegistry::registerScreen(            \
        QpScreenRegistry::storyboardName(Storyboard), QStringLiteral(#Identifier),                                     \
        []() -> QpViewController* { return new QpNavigationController(new RootClass); })
