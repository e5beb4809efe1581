#pragma once
#include <QWidget>

class QpButton;
class QpLabel;

// The head of a merchant's group of cart lines, 41 points: the group's select button, the merchant's
// name and a button over the name that opens the merchant.
class QpCartTableViewHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 41;
    explicit QpCartTableViewHeader(QWidget* parent = nullptr);

    QpLabel* ibName() const { return m_name; }
    QpButton* ibSelect() const { return m_select; }
    QpButton* ibClick() const { return m_click; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QpLabel* m_name = nullptr;
    QpButton* m_select = nullptr;
    QpButton* m_click = nullptr;
};
