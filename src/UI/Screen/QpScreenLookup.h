#pragma once
#include <QString>
#include <QVariantMap>

class QObject;
class QpNavigationController;
class QpViewController;

// Screens by the name they are registered under, so a screen can reach a screen of another feature
// folder without including its header. A screen answers to its storyboard identifier when the screen
// registry made it, and to its class name; a placeholder answers to the name of the screen it stands in
// for instead of its own class name. Names are case-sensitive.

bool QpScreenHasName(const QpViewController* screen, const QString& name);
// The lowest screen of the stack that answers to `name`; nullptr when there is none or no stack.
QpViewController* QpFindScreen(const QpNavigationController* navigation, const QString& name);
// Pops the stack back to QpFindScreen's screen, animated; false (and nothing changes) when there is none.
bool QpPopToScreen(QpNavigationController* navigation, const QString& name);

// Hands an opened screen its inputs as Qt properties. A real screen declares every input as a
// Q_PROPERTY: when one is not declared or does not take the value, no input is set and the call is
// logged as an error and returns false (an undeclared name would otherwise sit unread as a dynamic
// property). A placeholder records every input as a property of that name.
bool QpSetScreenInputs(QObject* screen, const QVariantMap& inputs);

// The stack of the root frame's selected tab; `screen`'s own stack when there is no root frame.
QpNavigationController* QpSelectedTabStack(const QpViewController* screen);
// Makes the screen registered as `name` in `storyboard`, hands it its inputs and pushes it, animated,
// onto `navigation`. Returns it; nullptr, and nothing is pushed, without a stack or such a screen.
QpViewController* QpPushScreen(QpNavigationController* navigation, const QString& storyboard, const QString& name,
                               const QVariantMap& inputs = {});
