#pragma once
#include "QpTableViewCell.h"

class QpLabel;
class QpWalletChangeItem;

// A change of a company card or merchant voucher (55 high): name and time on the left, the signed
// amount and the kind of change on the right.
class QpWalletChangeCell : public QpTableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("QpCommonCell");
    static constexpr int kHeight = 55;

    QpWalletChangeCell();
    void configCell(const QpWalletChangeItem& item);

    // "+12.50" for money coming in, "-3.00" and "0.00" otherwise.
    static QString signedAmount(const QpWalletChangeItem& item);

    QpLabel* nameLable() const { return m_name; }
    QpLabel* timeLable() const { return m_time; }
    QpLabel* moneyLable() const { return m_money; }
    QpLabel* desLable() const { return m_des; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QpLabel* m_name = nullptr;
    QpLabel* m_time = nullptr;
    QpLabel* m_money = nullptr;
    QpLabel* m_des = nullptr;
};
