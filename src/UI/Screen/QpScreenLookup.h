#pragma once
#include <QString>
#include <QVariantMap>
#include <functional>

#include "QpScreens.h"

class QObject;
class QpNavigationController;
class QpViewController;

// Screens by the name they are registered under, so a screen can reach a screen of another feature
// folder without including its header. A screen answers to its storyboard identifier when the screen
// registry made it, and to its class name; a placeholder answers to the name of the screen it stands in
// for instead of its own class name. Names are case-sensitive.

bool QpScreenHasName(const QpViewController* screen, const QString& name);
bool QpScreenHasName(const QpViewController* screen, const QpScreenId& id);
// The lowest screen of the stack that answers to `name`; nullptr when there is none or no stack.
QpViewController* QpFindScreen(const QpNavigationController* navigation, const QString& name);
QpViewController* QpFindScreen(const QpNavigationController* navigation, const QpScreenId& id);
// Pops the stack back to QpFindScreen's screen, animated; false (and nothing changes) when there is none.
bool QpPopToScreen(QpNavigationController* navigation, const QString& name);
bool QpPopToScreen(QpNavigationController* navigation, const QpScreenId& id);

// Hands an opened screen its inputs as Qt properties. A real screen declares every input as a
// Q_PROPERTY: when one is not declared or does not take the value, no input is set and the call is
// logged as an error and returns false (an undeclared name would otherwise sit unread as a dynamic
// property). A placeholder records every input as a property of that name.
bool QpSetScreenInputs(QObject* screen, const QVariantMap& inputs);

// The stack of the root frame's selected tab; `screen`'s own stack when there is no root frame.
QpNavigationController* QpSelectedTabStack(const QpViewController* screen);

// What an opener does to a screen it made before the screen is shown, beyond its inputs: a delegate
// set through a member, a signal connected.
using QpScreenPrepare = std::function<void(QpViewController* screen)>;

// Makes the screen `id` (a name of QpScreens.h) and hands it its inputs, for an opener that shows it
// otherwise than pushed (a window root, an overlay, a screen kept for later). nullptr for a name
// nothing is registered under, which is logged as an error.
QpViewController* QpMakeScreen(const QpScreenId& id, const QVariantMap& inputs = {});
// The one way to open a screen: makes `id`, hands it its inputs, runs `prepare` on it and pushes it
// onto `navigation`. Returns it; nullptr, and nothing is made or pushed, without a stack or for a name
// nothing is registered under (logged as an error).
QpViewController* QpPushScreen(QpNavigationController* navigation, const QpScreenId& id, const QVariantMap& inputs = {},
                               bool animated = true, const QpScreenPrepare& prepare = {});
// The same, in place of the top screen: the top screen leaves without animation and `id` is pushed.
QpViewController* QpReplaceTopScreen(QpNavigationController* navigation, const QpScreenId& id,
                                     const QVariantMap& inputs = {}, bool animated = true,
                                     const QpScreenPrepare& prepare = {});

// QpPushScreen for an opener that knows the screen's class (a screen of its own folder or of this
// layer): `prepare` gets the screen as that class before it is shown. A screen of another class (a
// placeholder standing in) is pushed unprepared. Returns the screen as that class, or nullptr.
template <class T>
T* QpPushScreenAs(QpNavigationController* navigation, const QpScreenId& id, const std::function<void(T&)>& prepare,
                  const QVariantMap& inputs = {}, bool animated = true) {
    T* typed = nullptr;
    QpPushScreen(navigation, id, inputs, animated, [&typed, &prepare](QpViewController* screen) {
        typed = qobject_cast<T*>(screen);
        if (typed && prepare) prepare(*typed);
    });
    return typed;
}
