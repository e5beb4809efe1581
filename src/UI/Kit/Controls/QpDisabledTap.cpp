#include "QpDisabledTap.h"
#include "QpTouch.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {
class Watcher : public QObject {
public:
    Watcher(QWidget* control, QObject* context, std::function<void()> onTap)
        : QObject(control), m_context(context), m_onTap(std::move(onTap)) {
        QpTouch::ensureWatching();
        control->installEventFilter(this);
    }

    // Watches only: the events go on as they would (a disabled control passes them to what is under it,
    // so a drag that starts on it still moves the page).
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* control = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            m_pressed = !control->isEnabled();
        } else if (event->type() == QEvent::MouseButtonRelease && m_pressed) {
            m_pressed = false;
            const auto* release = static_cast<QMouseEvent*>(event);
            if (!control->isEnabled() && control->rect().contains(release->position().toPoint()) &&
                QpTouch::isTap(release) && m_context && m_onTap)
                m_onTap();
        }
        return false;
    }

private:
    QPointer<QObject> m_context;
    std::function<void()> m_onTap;
    bool m_pressed = false;
};
}  // namespace

void QpDisabledTap::watch(QWidget* control, QObject* context, std::function<void()> onTap) {
    if (!control) return;
    new Watcher(control, context, std::move(onTap));
}
