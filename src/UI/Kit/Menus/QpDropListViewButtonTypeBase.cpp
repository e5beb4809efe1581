/*
 * Builds the shared look of a filter-bar button: a title and an image placed side by side in an
 * inner group, which an outer layout keeps centred in the control. The two palette colours defined
 * here are the chosen and not-chosen text colours that every subclass and the option cells use.
 * Subclasses only recolour the title and swap the image, through the accessors.
 */
#include "QpDropListViewButtonTypeBase.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

const QColor QpDropListViewButtonTypeBase::kRed = QpPalette::kBrandRed;
const QColor QpDropListViewButtonTypeBase::kDark = QpPalette::kTextDark;

QpDropListViewButtonTypeBase::QpDropListViewButtonTypeBase(quint64 type, QWidget* parent)
    : QpControl(parent), m_type(type) {
    // Taps land on the control itself: the group inside lets mouse events through.
    m_group = new QWidget(this);
    m_group->setObjectName(u"qpDropListButtonGroup"_s);
    // Without this, a tap on the title or image would be taken by the group and never reach the
    // control's own click handling.
    m_group->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title = new QpLabel(m_group);
    m_title->setObjectName(u"ibTitle"_s);
    m_title->setFontSize(QpPalette::kFontBody);
    m_title->setTextAlignment(Qt::AlignCenter);
    // A minimum width of 1, with a fixed-width image, lets the title shrink almost to nothing
    // while the image keeps its size.
    m_title->setMinimumWidth(1);   // gives way before the image does
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_image = new QpImageView(m_group);
    m_image->setObjectName(u"ibImage"_s);
    m_image->setContentMode(QpImageView::ContentMode::Center);
    m_image->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    auto* inner = new QHBoxLayout(m_group);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    inner->addWidget(m_title);
    inner->addWidget(m_image);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Equal stretches on both sides centre the group; the group itself takes only its preferred
    // width.
    outer->addStretch(1);
    outer->addWidget(m_group);
    outer->addStretch(1);
}
