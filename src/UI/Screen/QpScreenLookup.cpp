/*
 * Finds, builds and opens screens by their registered name. QpScreenHasName does the name matching
 * behind QpFindScreen and QpPopToScreen, which walk a navigation stack. QpMakeScreen builds a
 * screen through QpScreenRegistry and passes its inputs to QpSetScreenInputs, which checks each
 * input against the screen's Q_PROPERTY declarations before writing any. The local push helper
 * chains these for QpPushScreen and QpReplaceTopScreen. The QpScreenId overloads only pass on the
 * id's name, so the storyboard never takes part in matching.
 */
#include "QpScreenLookup.h"
#include "QpLog.h"
#include "QpModelClass.h"
#include "QpModelRef.h"
#include "QpModelRegistry.h"
#include "QpNavigationController.h"
#include "QpPlaceholderViewController.h"
#include "QpRootFrame.h"
#include "QpScreenRegistry.h"
#include <QMetaProperty>

using namespace Qt::StringLiterals;

bool QpScreenHasName(const QpViewController* screen, const QString& name) {
    if (!screen || name.isEmpty()) return false;
    // The storyboard identifier is tried first; only when it differs does a placeholder's screen
    // name, or else the class name, decide.
    if (screen->storyboardIdentifier() == name) return true;
    // A placeholder returns here whether or not it matches, so it never answers to its own class
    // name, only to the name it stands in for.
    if (const auto* placeholder = qobject_cast<const QpPlaceholderViewController*>(screen))
        return placeholder->screenName() == name;
    return QLatin1String(screen->metaObject()->className()) == name;
}

bool QpScreenHasName(const QpViewController* screen, const QpScreenId& id) {
    return QpScreenHasName(screen, id.nameString());
}

QpViewController* QpFindScreen(const QpNavigationController* navigation, const QpScreenId& id) {
    return QpFindScreen(navigation, id.nameString());
}

bool QpPopToScreen(QpNavigationController* navigation, const QpScreenId& id) {
    return QpPopToScreen(navigation, id.nameString());
}

QpViewController* QpFindScreen(const QpNavigationController* navigation, const QString& name) {
    if (!navigation) return nullptr;
    // Walks viewControllers() in order and returns the first match, so when two screens answer to
    // the name the earlier one in the list wins.
    for (QpViewController* screen : navigation->viewControllers())
        if (QpScreenHasName(screen, name)) return screen;
    return nullptr;
}

bool QpPopToScreen(QpNavigationController* navigation, const QString& name) {
    QpViewController* screen = QpFindScreen(navigation, name);
    if (!screen) return false;
    // The target came from this same stack a line above, so the pop always has a screen to stop
    // at; it is animated.
    navigation->popToViewController(screen, true);
    return true;
}

namespace {
// The model class a QpModelRef meta type refers to; nullptr for any other type.
const QpModelClass* modelClassOfRef(QMetaType type) {
    // Reads the registered type name. For example "QpModelRef<QpShop>": the prefix is 11
    // characters, so sliced(11, 18 - 11 - 1 = 6) gives "QpShop", which is then looked up in
    // QpModelRegistry.
    const QLatin1StringView name(type.name());
    const QLatin1StringView prefix("QpModelRef<");
    if (!name.startsWith(prefix) || !name.endsWith(u'>')) return nullptr;
    return QpModelRegistry::classNamed(QString(name.sliced(prefix.size(), name.size() - prefix.size() - 1)));
}

// A model reference handed to an input declared for a base class of its model (QpModelRef<Derived> to
// QpModelRef<Base>), as the C++ conversion between the two allows it; false for anything else.
bool convertModelRef(QVariant& value, QMetaType target) {
    const QpModelClass* base = modelClassOfRef(target);
    // Both sides must be model references; any other pair returns false here and is left to
    // QVariant::convert in the caller.
    if (!base || !modelClassOfRef(value.metaType())) return false;
    const auto& given = *static_cast<const QpModelRefBase*>(value.constData());
    // An empty reference skips the class check and converts to an empty reference of the target
    // class; a non-empty one must be of the target class or one that inherits it.
    if (given.object() && !given.object()->modelClass().inherits(*base)) return false;
    QVariant converted(target);   // an absent reference of the declared class
    *static_cast<QpModelRefBase*>(converted.data()) = given;
    // The caller's QVariant is replaced only on success, so a refused conversion leaves the value
    // as it was.
    value = std::move(converted);
    return true;
}
}  // namespace

bool QpSetScreenInputs(QObject* screen, const QVariantMap& inputs) {
    if (!screen) return false;
    QVariantMap values = inputs;
    // Placeholders skip the whole check loop, so every key, declared or not, is written to them
    // below.
    if (!qobject_cast<QpPlaceholderViewController*>(screen)) {
        const QMetaObject* meta = screen->metaObject();
        QStringList refused;
        for (auto it = values.begin(); it != values.end(); ++it) {
            const int index = meta->indexOfProperty(it.key().toUtf8().constData());
            const QMetaProperty property = index >= 0 ? meta->property(index) : QMetaProperty();
            // A property of type QVariant accepts the value as given, with no type match or
            // conversion needed.
            const bool takesAnything = property.metaType() == QMetaType::fromType<QVariant>();
            // An undeclared name yields a default QMetaProperty, which reports not writable, so
            // missing inputs and read-only inputs are refused the same way.
            if (!property.isWritable()) refused << it.key();
            else if (takesAnything || it.value().metaType() == property.metaType()) continue;
            else if (QVariant value = it.value(); convertModelRef(value, property.metaType()) || value.convert(property.metaType()))
                it.value() = value;
            else refused << it.key();
        }
        // All keys are checked before any property is written, so a single refused key leaves the
        // screen untouched; the log names each refused key, e.g. "<class> has no input a, b".
        if (!refused.isEmpty()) {
            QpLog::error(u"%1 has no input %2"_s.arg(QLatin1String(meta->className()), refused.join(u", ")));
            return false;
        }
    }
    // Writes the values as converted during checking, so each property receives its declared type
    // rather than the caller's.
    for (auto it = values.begin(); it != values.end(); ++it) screen->setProperty(it.key().toUtf8().constData(), it.value());
    return true;
}

QpNavigationController* QpSelectedTabStack(const QpViewController* screen) {
    // The shared frame's selected tab takes priority; the screen's own stack is used only when no
    // frame has recorded itself.
    if (QpRootFrame* frame = QpRootFrame::current()) return frame->getNavigationController();
    return screen ? screen->navigationController() : nullptr;
}

QpViewController* QpMakeScreen(const QpScreenId& id, const QVariantMap& inputs) {
    QpViewController* screen = QpScreenRegistry::instantiate(id.storyboardString(), id.nameString());
    if (!screen) {
        QpLog::error(u"no screen %1 in storyboard %2"_s.arg(id.nameString(), id.storyboardString()));
        return nullptr;
    }
    // The result is not checked: a screen whose inputs were refused is still returned, with none
    // of its inputs set and the refusal logged.
    if (!inputs.isEmpty()) QpSetScreenInputs(screen, inputs);
    return screen;
}

namespace {
QpViewController* push(QpNavigationController* navigation, const QpScreenId& id, const QVariantMap& inputs,
                       bool animated, const QpScreenPrepare& prepare, bool replaceTop) {
    // Checked before the screen is made, so without a stack nothing is built.
    if (!navigation) return nullptr;
    QpViewController* screen = QpMakeScreen(id, inputs);
    if (!screen) return nullptr;
    // prepare runs after the inputs are set and before any pop, so it sees the inputs while the
    // old top screen is still in place.
    if (prepare) prepare(screen);
    // The old top screen leaves only after the new screen exists; when making fails, the early
    // return above keeps the stack as it was.
    if (replaceTop) navigation->popViewController(false);
    navigation->pushViewController(screen, animated);
    return screen;
}
}  // namespace

QpViewController* QpPushScreen(QpNavigationController* navigation, const QpScreenId& id, const QVariantMap& inputs,
                               bool animated, const QpScreenPrepare& prepare) {
    return push(navigation, id, inputs, animated, prepare, false);
}

QpViewController* QpReplaceTopScreen(QpNavigationController* navigation, const QpScreenId& id,
                                     const QVariantMap& inputs, bool animated, const QpScreenPrepare& prepare) {
    return push(navigation, id, inputs, animated, prepare, true);
}
