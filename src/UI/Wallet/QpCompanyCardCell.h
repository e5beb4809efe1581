#pragma once
#include "QpTableViewCell.h"

class QpImageView;
class QpLabel;
class QpModelCompanyVoucherItem;

// A company card row (147 high): the card with its name, balance and the text beside it, validity,
// the merchants where it is accepted, the state's stamp and ground. The usable list's rows and the
// other list's differ in their own look (white or grey card); each row shows the look of its own
// state over that.
class QpCompanyCardCell : public QpTableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("QpCompanyCardCell");
    static inline const QString kInvalidIdentifier = QStringLiteral("QpInValidCompanyCardCell");
    static constexpr int kHeight = 147;

    explicit QpCompanyCardCell(bool usableList);
    void configCell(const QpModelCompanyVoucherItem& item);

    QpLabel* nameLable() const { return m_name; }
    QpLabel* priceLable() const { return m_price; }
    QpLabel* priceTipLable() const { return m_priceTip; }
    QpLabel* timeLale() const { return m_time; }
    QpLabel* areaLable() const { return m_area; }
    QpImageView* tipImage() const { return m_tip; }
    QpImageView* bgImage() const { return m_ground; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyOwnLook();
    void layoutParts();
    QRect cardRect() const;

    bool m_usable;
    QpImageView* m_ground = nullptr;
    QpImageView* m_tip = nullptr;
    QpLabel* m_name = nullptr;
    QpLabel* m_price = nullptr;
    QpLabel* m_priceTip = nullptr;
    QpLabel* m_time = nullptr;
    QpLabel* m_area = nullptr;
};
