#pragma once
#include <QWidget>

class QpLabel;

// The foot of a merchant's group of cart lines, 35 points: its pieces and its sum, at the right.
class QpCartTableViewFooter : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 35;
    explicit QpCartTableViewFooter(QWidget* parent = nullptr);

    QpLabel* ibDetail() const { return m_detail; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QpLabel* m_detail = nullptr;
};
