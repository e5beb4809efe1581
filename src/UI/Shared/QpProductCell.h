#pragma once
#include "QpPictureCell.h"

class QpImageView;
class QpLabel;
class QpModelProductItem;

// A product row of a table (110 high), filled by the shared product row rules: picture, name,
// description, sold count or time limit, prices, merchant and the delivery badges.
class QpProductCell : public QpPictureCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("QpProductCell");
    static constexpr int kHeight = 110;

    QpProductCell();
    void configCell(const QpModelProductItem& item);

protected:
    void layoutTexts() override;

private:
    QpLabel* m_subtitle = nullptr;
    QpLabel* m_sold = nullptr;
    QpLabel* m_intro = nullptr;
    QpLabel* m_origin = nullptr;
    QpLabel* m_price = nullptr;
    QpLabel* m_merchant = nullptr;
    QpLabel* m_firstIcon = nullptr;
    QpLabel* m_secondIcon = nullptr;
};
