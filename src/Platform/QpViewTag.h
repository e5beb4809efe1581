#pragma once

class QWidget;

// View tags: a small integer a screen gives a view to find it again (0 when never set).
class QpViewTag {
public:
    static int tag(const QWidget* view);
    static void setTag(QWidget* view, int tag);
    // The view itself when it carries the tag, else the first descendant that does (depth first).
    static QWidget* viewWithTag(QWidget* root, int tag);
};
