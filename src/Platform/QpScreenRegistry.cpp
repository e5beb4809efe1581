#include "QpScreenRegistry.h"
#include "QpViewController.h"
#include <QHash>

namespace {
QHash<QString, QHash<QString, QpScreenRegistry::Factory>>& table() {
    static QHash<QString, QHash<QString, QpScreenRegistry::Factory>> t;
    return t;
}
}

bool QpScreenRegistry::registerScreen(const QString& storyboard, const QString& identifier, Factory factory) {
    if (storyboard.isEmpty() || identifier.isEmpty() || !factory) return false;
    table()[storyboard].insert(identifier, std::move(factory));
    return true;
}

QpViewController* QpScreenRegistry::instantiate(const QString& storyboard, const QString& identifier) {
    const auto sb = table().constFind(storyboard);
    if (sb == table().constEnd()) return nullptr;
    const auto f = sb->constFind(identifier);
    if (f == sb->constEnd()) return nullptr;
    QpViewController* controller = (*f)();
    if (controller) controller->setStoryboardOrigin(storyboard, identifier);
    return controller;
}

bool QpScreenRegistry::contains(const QString& storyboard, const QString& identifier) {
    return table().value(storyboard).contains(identifier);
}

QStringList QpScreenRegistry::identifiers(const QString& storyboard) { return table().value(storyboard).keys(); }
