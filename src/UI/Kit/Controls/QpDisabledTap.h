#pragma once
#include <functional>

class QObject;
class QWidget;

// A tap on a control while it is disabled. A phone keeps a greyed button quiet, but where the screen
// knows why it is greyed it can say so: `onTap` runs on each tap (a press and a release on the control,
// not a drag) that `control` gets while it is disabled, and never while it is enabled. The watch ends
// with the control or with `context`.
namespace QpDisabledTap {
void watch(QWidget* control, QObject* context, std::function<void()> onTap);
}
