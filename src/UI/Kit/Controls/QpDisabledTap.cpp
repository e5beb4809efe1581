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

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* control = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_pressed = !control->isEnabled();
            // A disabled control keeps its presses: the row under it does not take them for its own.
            return m_pressed;
        case QEvent::MouseButtonRelease: {
            if (!m_pressed) return false;
            m_pressed = false;
            const auto* release = static_cast<QMouseEvent*>(event);
            if (!control->isEnabled() && control->rect().contains(release->position().toPoint()) &&
                QpTouch::isTap(release) && m_context && m_onTap)
                m_onTap();
            return true;
        }
        case QEvent::MouseMove:
            return m_pressed;
        default:
            return false;
        }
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
