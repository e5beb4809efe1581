#pragma once
#include "QpDropListViewButtonTypeBase.h"

// A button that orders in one of two directions: status 0 off (dark grey, both arrows grey),
// 1 and 2 the two directions (red, the up or the down arrow red). It counts as selected while
// its status is not 0; deselecting it sets status 0.
class QpDropListViewButtonTypeTriStatueButton : public QpDropListViewButtonTypeBase {
    Q_OBJECT
public:
    explicit QpDropListViewButtonTypeTriStatueButton(QWidget* parent = nullptr);

    quint64 status() const { return m_status; }
    void setStatus(quint64 status);
    void setSelected(bool selected) override;

private:
    quint64 m_status = 0;
};
