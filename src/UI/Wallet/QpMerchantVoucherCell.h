#pragma once
#include "QpIndexPath.h"
#include "QpTableViewCell.h"

class QpButton;
class QpLabel;
class QpModelMerchantVoucherItem;

// What a merchant-voucher row's two buttons ask of its list.
class QpMerchantVoucherCellDelegate {
public:
    virtual ~QpMerchantVoucherCellDelegate() = default;
    virtual void detailClick(const QpIndexPath& indexPath) = 0;     // the voucher's history
    virtual void rechargeClick(const QpIndexPath& indexPath) = 0;   // buying more of it
};

// A merchant-voucher row: the merchant's name, its notice ("描述：…") and the balance, with the
// history and recharge buttons. Its height follows its texts (heightForWidth).
class QpMerchantVoucherCell : public QpTableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("QpMerchantVoucherCell");

    QpMerchantVoucherCell();
    void configCell(const QpModelMerchantVoucherItem& item);
    // The height the row needs at this screen width with the texts of the last configCell.
    int fittingHeight(int screenWidth) const;

    // "描述：<prompt>", or nothing for a blank prompt.
    static QString descriptionText(const QpModelMerchantVoucherItem& item);

    QpMerchantVoucherCellDelegate* delegate() const { return m_delegate; }
    void setDelegate(QpMerchantVoucherCellDelegate* delegate) { m_delegate = delegate; }
    QpIndexPath rowIndexPath() const { return m_rowIndexPath; }
    void setRowIndexPath(const QpIndexPath& indexPath) { m_rowIndexPath = indexPath; }

    QpLabel* titleLable() const { return m_title; }
    QpLabel* priceLable() const { return m_price; }
    QpLabel* desLable() const { return m_des; }
    QpButton* detailBtn() const { return m_detail; }
    QpButton* rechargeBtn() const { return m_recharge; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();

    QpMerchantVoucherCellDelegate* m_delegate = nullptr;
    QpIndexPath m_rowIndexPath;
    QpLabel* m_title = nullptr;
    QpLabel* m_price = nullptr;
    QpLabel* m_des = nullptr;
    QpButton* m_detail = nullptr;
    QpButton* m_recharge = nullptr;
};
