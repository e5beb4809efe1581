#include "QpScreenLookup.h"
#include "QpLog.h"
#include "QpNavigationController.h"
#include "QpPlaceholderViewController.h"
#include "QpRootFrame.h"
#include "QpScreenRegistry.h"
#include <QMetaProperty>

bool QpScreenHasName(const QpViewController* screen, const QString& name) {
    if (!screen || name.isEmpty()) return false;
    if (screen->storyboardIdentifier() == name) return true;
    if (const auto* placeholder = qobject_cast<const QpPlaceholderViewController*>(screen))
        return placeholder->screenName() == name;
    return QLatin1String(screen->metaObject()->className()) == name;
}

QpViewController* QpFindScreen(const QpNavigationController* navigation, const QString& name) {
    if (!navigation) return nullptr;
    for (QpViewController* screen : navigation->viewControllers())
        if (QpScreenHasName(screen, name)) return screen;
    return nullptr;
}

bool QpPopToScreen(QpNavigationController* navigation, const QString& name) {
    QpViewController* screen = QpFindScreen(navigation, name);
    if (!screen) return false;
    navigation->popToViewController(screen, true);
    return true;
}

bool QpSetScreenInputs(QObject* screen, const QVariantMap& inputs) {
    if (!screen) return false;
    if (!qobject_cast<QpPlaceholderViewController*>(screen)) {
        const QMetaObject* meta = screen->metaObject();
        QStringList refused;
        for (auto it = inputs.begin(); it != inputs.end(); ++it) {
            const int index = meta->indexOfProperty(it.key().toUtf8().constData());
            const QMetaProperty property = index >= 0 ? meta->property(index) : QMetaProperty();
            QVariant value = it.value();
            const bool takesAnything = property.metaType() == QMetaType::fromType<QVariant>();
            if (!property.isWritable() || (!takesAnything && !value.convert(property.metaType()))) refused << it.key();
        }
        if (!refused.isEmpty()) {
            QpLog::error(QStringLiteral("%1 has no input %2").arg(QLatin1String(meta->className()), refused.join(u", ")));
            return false;
        }
    }
    for (auto it = inputs.begin(); it != inputs.end(); ++it) screen->setProperty(it.key().toUtf8().constData(), it.value());
    return true;
}

QpNavigationController* QpSelectedTabStack(const QpViewController* screen) {
    if (QpRootFrame* frame = QpRootFrame::current()) return frame->getNavigationController();
    return screen ? screen->navigationController() : nullptr;
}

QpViewController* QpPushScreen(QpNavigationController* navigation, const QString& storyboard, const QString& name,
                               const QVariantMap& inputs) {
    QpViewController* screen = navigation ? QpScreenRegistry::instantiate(storyboard, name) : nullptr;
    if (!screen) return nullptr;
    QpSetScreenInputs(screen, inputs);
    navigation->pushViewController(screen, true);
    return screen;
}
