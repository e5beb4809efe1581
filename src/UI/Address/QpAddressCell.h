#pragma once
#include "QpModelDeliveryAddress.h"
#include "QpModelRef.h"
#include "QpTableViewCell.h"

class QpImageView;
class QpLabel;

// A row of the address chooser: "name(tag)" with the phone number on the first line, a "默认" mark
// for the default address, the full address below (as many lines as it needs) and a check mark at
// the trailing edge for the address the caller holds. The management list's cell adds its buttons
// below (QpAddressEditCell).
class QpAddressCell : public QpTableViewCell {
    Q_OBJECT
public:
    explicit QpAddressCell(const QString& reuseIdentifier = QStringLiteral("addressCell"));

    // The texts of a row: "%@(%@)" of name and tag, and "%@%@ %@" of region, address and postcode.
    static QString nameText(const QpModelDeliveryAddress& address);
    static QString addressText(const QpModelDeliveryAddress& address);
    // The fitted height of a row at the screen's width: the address text wrapped at the width less
    // `inset`, plus the fixed parts, plus 1.
    static qreal fittedHeight(const QString& addressText, int width, int inset, int fixedParts);
    // The width the tick of a chosen row takes from the address beside it.
    static int checkRoom();

    void setAddress(const QpModelDeliveryAddress& address);
    // Shows or hides the check mark (the address text makes room for it).
    void setChecked(bool checked);
    QpLabel* nameLable() const { return m_name; }
    QpLabel* defaultLable() const { return m_default; }
    QpLabel* phoneLable() const { return m_phone; }
    QpLabel* addressLable() const { return m_address; }
    QpImageView* checkImage() const { return m_check; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void layoutParts();
    // The height left under the text block for subclasses' own parts.
    virtual int bottomPart() const { return 0; }
    virtual void layoutBottomPart(const QRect&) {}

private:
    QpLabel* m_name = nullptr;
    QpLabel* m_default = nullptr;
    QpLabel* m_phone = nullptr;
    QpLabel* m_address = nullptr;
    QpImageView* m_check = nullptr;
};
