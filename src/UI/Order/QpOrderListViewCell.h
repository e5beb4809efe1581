#pragma once
#include "QpModelRef.h"
#include "QpOrderModle.h"
#include "QpTableViewCell.h"

class QpImageView;
class QpLabel;

// A row of the order list, 80 points high: the type icon, the merchant and the status badge on the
// first line, the order's title and its amount on the second, the order time and the tip on the third.
// Everything lies on one panel (the last subview of the content view), which the swipe actions slide.
class QpOrderListViewCell : public QpTableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 80;
    static inline const QString kIdentifier = QStringLiteral("QpOrderListViewCell");

    QpOrderListViewCell();

    void setOrder(const QpModelRef<QpOrderModle>& order);

    QpLabel* titleLable() const { return m_title; }
    QpLabel* merchantLable() const { return m_merchant; }
    QpLabel* timeLable() const { return m_time; }
    QpLabel* statusLable() const { return m_status; }
    QpLabel* priceLable() const { return m_price; }
    QpLabel* scoreTipLable() const { return m_tip; }
    QpImageView* bgColorImg() const { return m_badge; }
    QpImageView* typeIconImg() const { return m_typeIcon; }
    // The names of the pictures shown in the badge and as the type icon (empty for none).
    QString badgeName() const { return m_badgeName; }
    QString typeIconName() const { return m_typeIconName; }

    // The amount shown for an order: discountAmount plus postMoney, or nothing when discountAmount is 0.
    static QString amountText(const QpOrderModle& order);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QWidget* m_panel = nullptr;
    QpImageView* m_typeIcon = nullptr;
    QpImageView* m_badge = nullptr;
    QpLabel* m_merchant = nullptr;
    QpLabel* m_status = nullptr;
    QpLabel* m_title = nullptr;
    QpLabel* m_price = nullptr;
    QpLabel* m_time = nullptr;
    QpLabel* m_tip = nullptr;
    QString m_badgeName, m_typeIconName;
};
