#pragma once
#include <QObject>
#include "QpEdgeInsets.h"

// The content insets a scroll view had before the keyboard came up.
class AutoKeyboardItem : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QpEdgeInsets insets;
    bool hasSave = false;
};
