#pragma once
#include "QpAddressCell.h"
#include "QpIndexPath.h"

class QpButton;

// The screen told by an address row's buttons, with the row's index path.
class QpAddressEditCellDelegate {
public:
    virtual ~QpAddressEditCellDelegate() = default;
    virtual void deleteClick(const QpIndexPath& indexPath) = 0;
    virtual void editClick(const QpIndexPath& indexPath) = 0;
    virtual void defaultClick(const QpIndexPath& indexPath) = 0;
};

// A row of the address management list: the chooser's row with a bar of buttons below it: "默认地址"
// (selected for the default address), "编辑" and "删除". Delete asks "是否删除该地址？" first and
// forwards only "确认".
class QpAddressEditCell : public QpAddressCell {
    Q_OBJECT
public:
    static constexpr int kButtonBar = 40;

    QpAddressEditCell();
    void setAddress(const QpModelDeliveryAddress& address, const QpIndexPath& indexPath,
                    QpAddressEditCellDelegate* delegate);
    QpButton* defaultBtn() const { return m_defaultButton; }
    QpButton* editBtn() const { return m_edit; }
    QpButton* deleteBtn() const { return m_delete; }
    QpIndexPath indexPath() const { return m_indexPath; }

protected:
    int bottomPart() const override { return kButtonBar; }
    void layoutBottomPart(const QRect& area) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void askDelete();
    QpButton* m_defaultButton = nullptr;
    QpButton* m_edit = nullptr;
    QpButton* m_delete = nullptr;
    QpIndexPath m_indexPath;
    QpAddressEditCellDelegate* m_delegate = nullptr;
};
