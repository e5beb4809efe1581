#pragma once
#include "QpPictureCell.h"

class QpLabel;
class QpModelCharityListItem;

// A charity project in the list: picture, name, description, the charity running it and the number
// of donors ("共%d人捐赠", the figure in red).
class QpCharityListTableViewCell : public QpPictureCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 110;
    static inline const QString kIdentifier = QStringLiteral("cell");

    QpCharityListTableViewCell();
    void configCell(const QpModelCharityListItem& item);

    QpImageView* ibImage() const { return picture(); }
    QpLabel* ibTitle() const { return title(); }
    QpLabel* ibDetail() const { return m_detail; }
    QpLabel* ibMerchant() const { return m_merchant; }
    QpLabel* ibCount() const { return m_count; }

protected:
    void layoutTexts() override;

private:
    QpLabel* m_detail = nullptr;
    QpLabel* m_merchant = nullptr;
    QpLabel* m_count = nullptr;
};
