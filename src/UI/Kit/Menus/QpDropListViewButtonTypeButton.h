#pragma once
#include "QpDropListViewButtonTypeBase.h"

// A plain button of the filter bar: acts at once on every tap and keeps one look.
class QpDropListViewButtonTypeButton : public QpDropListViewButtonTypeBase {
    Q_OBJECT
public:
    explicit QpDropListViewButtonTypeButton(quint64 type = 1, QWidget* parent = nullptr);
};
