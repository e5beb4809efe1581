/*
 * Keeps a process-wide two-level table of screen factories, keyed by storyboard and then
 * identifier, filled by the registration macros. Lookups copy values out or build a fresh screen.
 * Refused duplicates are kept in a separate list, in the order they were refused.
 */
#include "QpScreenRegistry.h"
#include "QpViewController.h"
#include <QHash>

namespace {
// Function-local statics exist before a registration macro in any translation unit uses them,
// whatever the static-initialisation order.
QHash<QString, QHash<QString, QpScreenRegistry::Factory>>& table() {
    static QHash<QString, QHash<QString, QpScreenRegistry::Factory>> t;
    return t;
}

QList<QpScreenRegistry::Pair>& duplicates() {
    static QList<QpScreenRegistry::Pair> d;
    return d;
}
}

bool QpScreenRegistry::registerScreen(const QString& storyboard, const QString& identifier, Factory factory) {
    if (storyboard.isEmpty() || identifier.isEmpty() || !factory) return false;
    // operator[] creates an empty inner table for a new storyboard; a refused duplicate needs that
    // storyboard to exist already, so refusal adds nothing.
    QHash<QString, Factory>& screens = table()[storyboard];
    if (screens.contains(identifier)) {
        qCritical("QpScreenRegistry: %s in storyboard %s is registered already; the second registration is refused",
                  qPrintable(identifier), qPrintable(storyboard));
        duplicates().append({storyboard, identifier});
        return false;
    }
    screens.insert(identifier, std::move(factory));
    return true;
}

QpViewController* QpScreenRegistry::instantiate(const QString& storyboard, const QString& identifier) {
    const auto sb = table().constFind(storyboard);
    if (sb == table().constEnd()) return nullptr;
    const auto f = sb->constFind(identifier);
    if (f == sb->constEnd()) return nullptr;
    // The factory may return nullptr, and only a real screen gets its origin recorded.
    QpViewController* controller = (*f)();
    if (controller) controller->setStoryboardOrigin(storyboard, identifier);
    return controller;
}

bool QpScreenRegistry::contains(const QString& storyboard, const QString& identifier) {
    // value() returns an empty table for an unknown storyboard, so this gives false without adding
    // an entry, unlike operator[].
    return table().value(storyboard).contains(identifier);
}

QStringList QpScreenRegistry::identifiers(const QString& storyboard) { return table().value(storyboard).keys(); }

QList<QpScreenRegistry::Pair> QpScreenRegistry::duplicateRegistrations() { return duplicates(); }
