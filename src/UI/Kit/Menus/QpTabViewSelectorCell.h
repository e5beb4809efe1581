#pragma once
#include "QpCollectionViewCell.h"

class QpLabel;

// A title of the paged tab view's strip: centred text, a red underline while selected, a short
// separator on the right and a hairline along the bottom.
class QpTabViewSelectorCell : public QpCollectionViewCell {
    Q_OBJECT
public:
    explicit QpTabViewSelectorCell(QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);
    bool theOne() const;
    void setTheOne(bool theOne);

    QpLabel* titleLabel() const { return m_label; }
    QWidget* underline() const { return m_underline; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QpLabel* m_label = nullptr;
    QWidget* m_underline = nullptr;
    QWidget* m_separator = nullptr;
    QWidget* m_bottomLine = nullptr;
};
