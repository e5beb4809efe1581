#pragma once
#include "QpTableViewCell.h"

class QpImageView;
class QpLabel;

// A row of the single-choice screen: the text (wrapping onto more lines when long) and, at the
// trailing edge, the check mark of the current entry.
class QpSelectedViewControllerCell : public QpTableViewCell {
    Q_OBJECT
public:
    static constexpr int kMinimumHeight = 42;

    explicit QpSelectedViewControllerCell(QWidget* parent = nullptr);

    QpLabel* ibLabel() const { return m_label; }
    QpImageView* ibSelected() const { return m_selected; }

    // The height the content needs for this text at this cell width (without the minimum).
    int fittingHeight(const QString& text, int cellWidth) const;

protected:
    void layoutSubviews() override;

private:
    int labelWidth(int cellWidth) const;
    QpLabel* m_label = nullptr;
    QpImageView* m_selected = nullptr;
};
