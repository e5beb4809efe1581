#pragma once
#include "QpTableViewCell.h"

class QpImageView;
class QpLabel;

// A row of the drop-down option list: the option's text, and a check mark while it is the chosen one.
class QpDropListViewOptionCell : public QpTableViewCell {
    Q_OBJECT
public:
    explicit QpDropListViewOptionCell(QWidget* parent = nullptr);

    QpLabel* ibTitle() const { return m_title; }
    QpImageView* ibImage() const { return m_image; }

    // Chosen: red text and the check mark; otherwise dark grey text and no image.
    void setCellTitle(const QString& title, bool selected);

protected:
    void layoutSubviews() override;

private:
    void build();
    QpLabel* m_title = nullptr;
    QpImageView* m_image = nullptr;
};
