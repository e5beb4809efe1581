#pragma once
#include "QpTableViewCell.h"

class QpButton;
class QpButtonCount;
class QpImageView;
class QpLabel;
class QpTagLabel;

// A cart line: the select button, the picture, the name, the introduction, the price, the payment
// ways, the delivery tags, the stepper and (when the line has one) the remark underneath. Every part
// lies on one panel so that the swipe actions can slide it.
class QpCartTableViewCell : public QpTableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("cell");
    static constexpr qreal kHeight = 110;
    static constexpr qreal kHeightWithDesc = 134;

    QpCartTableViewCell();

    QWidget* panel() const { return m_panel; }
    QpButton* ibSelect() const { return m_select; }
    QpLabel* ibPayInfo() const { return m_payInfo; }
    QpImageView* ibImage() const { return m_image; }
    QpLabel* ibTitle() const { return m_title; }
    QpLabel* ibDetail() const { return m_detail; }
    QpLabel* ibPrice() const { return m_price; }
    QpTagLabel* ibTagLabel() const { return m_tags; }
    QpButtonCount* ibCount() const { return m_count; }
    QpLabel* ibDesc() const { return m_desc; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_panel = nullptr;
    QpButton* m_select = nullptr;
    QpLabel* m_payInfo = nullptr;
    QpImageView* m_image = nullptr;
    QpLabel* m_title = nullptr;
    QpLabel* m_detail = nullptr;
    QpLabel* m_price = nullptr;
    QpTagLabel* m_tags = nullptr;
    QpButtonCount* m_count = nullptr;
    QpLabel* m_desc = nullptr;
};
