#pragma once
#include "QpIndexPath.h"
#include "QpModelPickUpItem.h"
#include "QpTableViewCell.h"

class QpButton;
class QpLabel;

// The screen told when a place's telephone button is pressed, with the row's index path.
class QpPickAddressCellDelegate {
public:
    virtual ~QpPickAddressCellDelegate() = default;
    virtual void phoneClick(const QpIndexPath& indexPath) = 0;
};

// A pick-up place: its name, the address (as many lines as it needs), the opening time, and the
// telephone number with a call button at the trailing edge.
class QpPickAddressCell : public QpTableViewCell {
    Q_OBJECT
public:
    static constexpr int kPhoneWidth = 82;   // the address wraps at the screen width less this

    QpPickAddressCell();
    // The fitted height of a row for that address at the screen's width.
    static qreal fittedHeight(const QString& address, int width);

    void setPlace(const QpModelPickUpItem& place, const QpIndexPath& indexPath, QpPickAddressCellDelegate* delegate);
    QpLabel* nameLable() const { return m_name; }
    QpLabel* phoneLable() const { return m_phone; }
    QpLabel* addressLable() const { return m_address; }
    QpLabel* openTimeLable() const { return m_openTime; }
    QpButton* phoneView() const { return m_phoneView; }
    QpIndexPath indexPath() const { return m_indexPath; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void layoutParts();

private:
    QpLabel* m_name = nullptr;
    QpLabel* m_phone = nullptr;
    QpLabel* m_address = nullptr;
    QpLabel* m_openTime = nullptr;
    QpButton* m_phoneView = nullptr;
    QpIndexPath m_indexPath;
    QpPickAddressCellDelegate* m_delegate = nullptr;
};
