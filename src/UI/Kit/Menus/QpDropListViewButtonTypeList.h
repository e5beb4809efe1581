#pragma once
#include "QpDropListViewButtonTypeBase.h"

// A button that opens a list of options: red with an up arrow while its list is open, dark grey
// with a down arrow otherwise.
class QpDropListViewButtonTypeList : public QpDropListViewButtonTypeBase {
    Q_OBJECT
public:
    explicit QpDropListViewButtonTypeList(QWidget* parent = nullptr);
    void setSelected(bool selected) override;
};
