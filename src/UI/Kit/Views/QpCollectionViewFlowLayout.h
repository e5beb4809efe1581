#pragma once
#include "QpFlowLayout.h"

// A flow layout whose content height a screen can fix (lastrectheight; 0 leaves the flow
// layout's own size).
class QpCollectionViewFlowLayout : public QpFlowLayout {
public:
    float lastrectheight() const { return m_lastrectheight; }
    void setLastrectheight(float height) { m_lastrectheight = height; }
    QSizeF collectionViewContentSize() const override;

private:
    float m_lastrectheight = 0;
};
