#pragma once
#include "QpTableViewCell.h"

class QpImageView;
class QpLabel;
class QpModelCharityListItem;

// A charity project in the list: picture, name, description, the charity running it and the number
// of donors ("共%d人捐赠", the figure in red).
class QpCharityListTableViewCell : public QpTableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 110;
    static inline const QString kIdentifier = QStringLiteral("cell");

    QpCharityListTableViewCell();
    void configCell(const QpModelCharityListItem& item);

    QpImageView* ibImage() const { return m_image; }
    QpLabel* ibTitle() const { return m_title; }
    QpLabel* ibDetail() const { return m_detail; }
    QpLabel* ibMerchant() const { return m_merchant; }
    QpLabel* ibCount() const { return m_count; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QpImageView* m_image = nullptr;
    QpLabel* m_title = nullptr;
    QpLabel* m_detail = nullptr;
    QpLabel* m_merchant = nullptr;
    QpLabel* m_count = nullptr;
};
