/*
 * Stores an integer tag on a widget as a dynamic property and searches a widget tree for it depth
 * first, root before children.
 */
#include "QpViewTag.h"
#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* kTagProperty = "qpTag";
}

int QpViewTag::tag(const QWidget* view) { return view ? view->property(kTagProperty).toInt() : 0; }

void QpViewTag::setTag(QWidget* view, int tag) {
    if (view) view->setProperty(kTagProperty, tag);
}

QWidget* QpViewTag::viewWithTag(QWidget* root, int tag) {
    if (!root) return nullptr;
    // An unset tag reads as 0, so a search for tag 0 matches the root itself when the root is
    // untagged.
    if (QpViewTag::tag(root) == tag) return root;
    for (QObject* child : root->children()) {
        if (auto* w = qobject_cast<QWidget*>(child))
            if (QWidget* found = viewWithTag(w, tag)) return found;
    }
    return nullptr;
}
