/*
 * Keeps a field's limit in a dynamic property and checks it on each editing change through a named
 * control action, cutting the text back with a toast when it is too long. A per-field watcher
 * child, found by object name, tracks input method composition so the check waits for committed
 * text. setMessageLimit works differently: its validator refuses an over-long edit before it
 * lands.
 */
#include "QpTextFieldMaxLength.h"
#include "QpControlActions.h"
#include "QpHud.h"
#include "QpWindow.h"
#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

using namespace Qt::StringLiterals;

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
        // The filter sees the event before the field applies it, so a commit (empty preedit)
        // clears the flag before the text change it brings is checked.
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
    // The length counts UTF-16 code units, not visible characters.
    if (quint64(text.size()) <= max) return;
    QpHud::toastMessage(u"输入长多不能超过%1"_s.arg(max), QpWindow::keyWindow());
    qsizetype keep = qsizetype(max);
    // Never keep half of a character that takes two code units.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate()) --keep;
    field->setText(text.left(keep));
}

// Refuses an edit that makes the text longer than the message limit, and reports the refusal.
class MessageLimit : public QValidator {
public:
    explicit MessageLimit(QLineEdit* field) : QValidator(field), m_field(field) {}
    State validate(QString& input, int&) const override {
        if (input.size() <= kMessageMaxLength) return Acceptable;
        QpHud::toastMessage(u"留言只能输入%1个字符"_s.arg(kMessageMaxLength), QpWindow::keyWindow());
        // Editing ends once the refused edit has returned.
        QPointer<QLineEdit> field = m_field;
        // The QPointer drops the call if the field is destroyed first.
        QMetaObject::invokeMethod(m_field, [field] { if (field) field->clearFocus(); }, Qt::QueuedConnection);
        return Invalid;
    }

private:
    QLineEdit* m_field;
};

}  // namespace

void setMessageLimit(QLineEdit* field) {
    if (!field) return;
    // setValidator replaces whatever validator the field had before.
    field->setValidator(new MessageLimit(field));
    QObject::connect(field, &QLineEdit::returnPressed, field, &QWidget::clearFocus);
}

void setMaxLength(QLineEdit* field, quint64 maxLength) {
    if (!field) return;
    field->setProperty(kLimitProperty, QVariant::fromValue(maxLength));
    // Only one watcher per field, however often the limit is set.
    if (!field->findChild<CompositionWatcher*>(QLatin1String(kWatcherName), Qt::FindDirectChildrenOnly))
        new CompositionWatcher(field);
    QpControlActions::setAction(field, u"QpTextFieldMaxLength"_s, QpControlEvent::EditingChanged,
                                [](QWidget* sender) {
                                    if (auto* f = qobject_cast<QLineEdit*>(sender)) actionEditChange(f);
                                });
}

quint64 maxLength(const QLineEdit* field) {
    return field ? field->property(kLimitProperty).value<quint64>() : 0;
}
