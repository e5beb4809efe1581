#pragma once
#include <QWidget>

class QpImageView;
class QpLabel;

// A row of the payment method list: icon, name, description and the selection mark; 42 high. A tap
// reports the row.
class QpPayMethordTableViewCell : public QWidget {
    Q_OBJECT
public:
    explicit QpPayMethordTableViewCell(QWidget* parent = nullptr);
    static const QString kReuseIdentifier;   // "cell"

    // Shows a method: its bundle icon, name and the selection mark.
    void setMethod(const QString& icon, const QString& name, bool selected);
    bool isChecked() const { return m_checked; }

    QpImageView* payImg() const { return m_icon; }
    QpLabel* payMethord() const { return m_name; }
    QpLabel* desLable() const { return m_description; }
    QpImageView* checkImage() const { return m_check; }

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QpImageView* m_icon = nullptr;
    QpLabel* m_name = nullptr;
    QpLabel* m_description = nullptr;
    QpImageView* m_check = nullptr;
    bool m_checked = false;
};
