#include "QpTextFieldMaxLength.h"
#include "QpControlActions.h"
#include "QpHud.h"
#include "QpWindow.h"
#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>

namespace {

const char* const kLimitProperty = "qpMaxLength";
const char* const kWatcherName = "qpMaxLengthComposition";

// Follows the input method's composition on one field.
class CompositionWatcher : public QObject {
public:
    explicit CompositionWatcher(QLineEdit* field) : QObject(field) {
        setObjectName(QLatin1String(kWatcherName));
        field->installEventFilter(this);
    }
    bool composing = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::InputMethod)
            composing = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
        else if (event->type() == QEvent::FocusOut)
            composing = false;
        return QObject::eventFilter(watched, event);
    }
};

void actionEditChange(QLineEdit* field) {
    const quint64 max = maxLength(field);
    const QString text = field->text();
    auto* watcher = field->findChild<CompositionWatcher*>(QLatin1String(kWatcherName), Qt::FindDirectChildrenOnly);
    if (watcher && watcher->composing) return;
    if (quint64(text.size()) <= max) return;
    QpHud::toastMessage(QStringLiteral("输入长多不能超过%1").arg(max), QpWindow::keyWindow());
    qsizetype keep = qsizetype(max);
    // Never keep half of a character that takes two code units.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate()) --keep;
    field->setText(text.left(keep));
}

}  // namespace

void setMaxLength(QLineEdit* field, quint64 maxLength) {
    if (!field) return;
    field->setProperty(kLimitProperty, QVariant::fromValue(maxLength));
    if (!field->findChild<CompositionWatcher*>(QLatin1String(kWatcherName), Qt::FindDirectChildrenOnly))
        new CompositionWatcher(field);
    QpControlActions::setAction(field, QStringLiteral("QpTextFieldMaxLength"), QpControlEvent::EditingChanged,
                                [](QWidget* sender) {
                                    if (auto* f = qobject_cast<QLineEdit*>(sender)) actionEditChange(f);
                                });
}

quint64 maxLength(const QLineEdit* field) {
    return field ? field->property(kLimitProperty).value<quint64>() : 0;
}
