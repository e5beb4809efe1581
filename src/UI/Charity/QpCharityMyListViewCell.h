#pragma once
#include "QpPictureCell.h"

class QpLabel;
class QpModelCharityListItem;

// A project the user gave to: picture, name, "已捐金额: " with the amount in red, "已捐时间: ".
class QpCharityMyListViewCell : public QpPictureCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 90;
    static inline const QString kIdentifier = QStringLiteral("cell");

    QpCharityMyListViewCell();
    void configCell(const QpModelCharityListItem& item);

    QpImageView* ibImage() const { return picture(); }
    QpLabel* ibTitle() const { return title(); }
    QpLabel* ibMyAmount() const { return m_amount; }
    QpLabel* ibMyTime() const { return m_time; }

protected:
    void layoutTexts() override;

private:
    QpLabel* m_amount = nullptr;
    QpLabel* m_time = nullptr;
};
