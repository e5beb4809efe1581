#pragma once
#include "QpDropListViewButtonTypeBase.h"

// A button that switches one ordering on: red while on, dark grey while off; no image.
class QpDropListViewButtonTypeDoubleStatueButton : public QpDropListViewButtonTypeBase {
    Q_OBJECT
public:
    explicit QpDropListViewButtonTypeDoubleStatueButton(QWidget* parent = nullptr);
    void setSelected(bool selected) override;
};
