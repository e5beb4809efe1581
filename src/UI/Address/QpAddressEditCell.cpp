/*
 * Extends the address row with a button bar of default, edit and delete. Each button reports the
 * cell's current index path to the delegate set in setAddress. Delete first asks for confirmation.
 */
#include "QpAddressEditCell.h"
#include "QpAlertView.h"
#include "QpButton.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
// Shared styling for the three bar buttons.
QpButton* barButton(const QString& title, const QString& name, QWidget* parent) {
    auto* button = new QpButton(title, parent);
    button->setObjectName(name);
    button->setFontSize(QpPalette::kFontBody);
    button->setTitleColor(QpPalette::kTextDark);
    return button;
}
}  // namespace

QpAddressEditCell::QpAddressEditCell() : QpAddressCell(u"QpAddressEditCell"_s) {
    m_defaultButton = barButton(u"设为默认"_s, u"defaultBtn"_s, contentView());
    m_defaultButton->setTitle(u"默认地址"_s, QpButton::Selected);
    m_defaultButton->setTitleColor(QpPalette::kBrandRed, QpButton::Selected);
    m_defaultButton->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_edit = barButton(u"编辑"_s, u"editBtn"_s, contentView());
    m_delete = barButton(u"删除"_s, u"deleteBtn"_s, contentView());
    // The lambdas read m_indexPath when clicked, so a reused cell reports the row it shows now.
    connect(m_defaultButton, &QAbstractButton::clicked, this, [this] {
        if (m_delegate) m_delegate->defaultClick(m_indexPath);
    });
    connect(m_edit, &QAbstractButton::clicked, this, [this] {
        if (m_delegate) m_delegate->editClick(m_indexPath);
    });
    connect(m_delete, &QAbstractButton::clicked, this, [this] { askDelete(); });
}

void QpAddressEditCell::setAddress(const QpModelDeliveryAddress& address, const QpIndexPath& indexPath,
                                   QpAddressEditCellDelegate* delegate) {
    QpAddressCell::setAddress(address);
    // Hides the mark the base setAddress may have shown.
    defaultLable()->hide();   // the button below tells the default here
    m_defaultButton->setSelected(address.isDefault);
    m_indexPath = indexPath;
    m_delegate = delegate;
}

void QpAddressEditCell::askDelete() {
    // The alert outlives the click, so the cell may be destroyed or reused before the answer: the
    // QPointer detects destruction, and the copied index path keeps the row that was asked about.
    QPointer<QpAddressEditCell> self(this);
    const QpIndexPath indexPath = m_indexPath;
    QpAlertView::alert(u"提示"_s, u"是否删除该地址？"_s, u"取消"_s,
                       {u"确认"_s})
        ->show([self, indexPath](int index) {
            // Only answer index 1 reaches the delegate.
            if (index == 1 && self && self->m_delegate) self->m_delegate->deleteClick(indexPath);
        });
}

void QpAddressEditCell::layoutBottomPart(const QRect& area) {
    const int buttonWidth = 60;
    const int right = area.width() - QpPalette::kMargin;
    // The default button is pinned to the left and 120 wide; edit and delete, 60 each, are packed
    // against the right margin.
    m_defaultButton->setGeometry(QpPalette::kMarginWide, area.y(), 120, area.height());
    m_delete->setGeometry(right - buttonWidth, area.y(), buttonWidth, area.height());
    m_edit->setGeometry(right - 2 * buttonWidth, area.y(), buttonWidth, area.height());
}

// The line is drawn at the top of the button bar and runs from the left margin to the right edge.
void QpAddressEditCell::paintEvent(QPaintEvent* event) {
    QpAddressCell::paintEvent(event);
    // The hairline between the address and its buttons.
    QPainter(this).fillRect(QRect(QpPalette::kMarginWide, height() - kButtonBar, width() - QpPalette::kMarginWide, 1),
                            QpPalette::kHairline);
}
