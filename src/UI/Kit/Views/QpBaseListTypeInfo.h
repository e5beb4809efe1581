#pragma once
#include <QString>
#include <functional>

class QWidget;

// The list placeholder: an overlay over a view (usually a list) with a picture, a grey text and a
// red button, on a light grey background, found again by its tag. Types:
// 0: the whole overlay is a tap target (and the button, titled in the system red);
// 1: only the button, framed in red with rounded corners;
// 2 and up: only the button, without a frame.
// The overlay takes the view's bounds when it is added and does not follow later size changes.
class QpBaseListTypeInfo {
public:
    QpBaseListTypeInfo() = delete;
    static constexpr int kTag = 998991;

    // Replaces any overlay in the view's hierarchy by a new one and returns it (null without a view).
    // The button shows "  <title>  " and is hidden when the title is empty. `click` may be empty.
    static QWidget* addListTypeView(QWidget* view, unsigned type, const QString& image, const QString& msg,
                                    const QString& buttonTitle, std::function<void()> click);
    // Removes the overlay from the view's hierarchy, if there is one.
    static void clearListTypeView(QWidget* view);
    // The overlay in the view's hierarchy, or null.
    static QWidget* listTypeView(QWidget* view);
};
