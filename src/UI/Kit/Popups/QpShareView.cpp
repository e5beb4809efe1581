/*
 * Builds the full-screen share sheet: a white panel at the bottom on a dimmed ground. The panel
 * holds a caption, two image targets tagged from kFirstTargetTag, a hairline and a cancel button.
 * Like the alert notice, the sheet lives hidden under its owner and is shown as an overlay of the
 * key window, and removeFromSuperview returns it. Taps on the targets are caught by an event
 * filter that the sheet installs on each image. A tap is reported to the delegate by index before
 * the sheet closes. Cancel and presses outside the panel close the sheet without telling the
 * delegate.
 */
#include "QpShareView.h"
#include "QpTouch.h"
#include "QpButton.h"
#include "QpButtonBlock.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include "QpScreen.h"
#include "QpViewTag.h"
#include "QpWindow.h"
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QpShareView* QpShareView::viewFromNIB(QWidget* owner) { return new QpShareView(owner); }

QpShareView::QpShareView(QWidget* owner) : QWidget(owner), m_owner(owner) {
    setObjectName(u"qpShareView"_s);
    // Hidden explicitly, so the sheet does not appear along with its owner while it lives there.
    QWidget::hide();
    setGeometry(QpScreen::bounds());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The stretch above takes the free height and pushes the panel to the bottom of the screen.
    outer->addStretch(1);

    auto* panel = new QWidget(this);
    panel->setObjectName(u"qpSharePanel"_s);
    QpPalette::fillBackground(panel, QpPalette::kWhite);
    QpViewTag::setTag(panel, kPanelTag);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(0);

    auto* title = new QpLabel(u"分享到"_s, panel);
    title->setFontSize(QpPalette::kFontCaption);
    title->setTextColor(QpPalette::kTextDark);
    title->setTextAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(18);

    auto* targets = new QHBoxLayout;
    targets->setContentsMargins(0, 0, 0, 0);
    targets->addStretch(1);
    const QList<std::pair<QString, QString>> items = {{u"ic_share_session"_s, u"发送给好友"_s},
                                                      {u"ic_share_timeline"_s, u"分享到朋友圈"_s}};
    for (int i = 0; i < items.size(); ++i) {
        auto* cell = new QVBoxLayout;
        cell->setSpacing(8);
        auto* image = new QpImageView(QpImages::named(items.at(i).first), panel);
        image->setContentMode(QpImageView::ContentMode::AspectFit);
        image->setFixedSize(56, 56);
        image->setCursor(Qt::PointingHandCursor);
        // Each tag is the base plus the item's position, and handleTap subtracts the same base.
        // Indexes 0 and 1 therefore follow the order of the items.
        QpViewTag::setTag(image, kFirstTargetTag + i);
        // This sheet filters the image's mouse events, so the images themselves never see presses
        // or releases.
        image->installEventFilter(this);
        m_targets.append(image);
        auto* caption = new QpLabel(items.at(i).second, panel);
        caption->setFontSize(QpPalette::kFontSmall);
        caption->setTextColor(QpPalette::kTextDark);
        caption->setTextAlignment(Qt::AlignCenter);
        cell->addWidget(image, 0, Qt::AlignHCenter);
        cell->addWidget(caption, 0, Qt::AlignHCenter);
        targets->addLayout(cell);
        targets->addStretch(1);
    }
    column->addLayout(targets);
    column->addSpacing(22);

    auto* cancel = new QpButton(u"取消"_s, panel);
    cancel->setObjectName(u"qpShareCancel"_s);
    cancel->setFontSize(QpPalette::kFontTitle);
    cancel->setTitleColor(QpPalette::kTextDark);
    cancel->setFixedHeight(48);
    cancel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QpViewTag::setTag(cancel, kCancelTag);
    auto* hairline = new QWidget(panel);
    hairline->setObjectName(u"qpShareHairline"_s);
    QpPalette::fillBackground(hairline, QpPalette::kHairline);
    hairline->setFixedHeight(1);
    column->addWidget(hairline);
    column->addWidget(cancel);
    outer->addWidget(panel);
    m_panel = panel;
    m_cancel = cancel;

    handleControlEvent(cancel, QpControlEvent::TouchUpInside, [this] { removeFromSuperview(); });
}

// An index out of range gives null, for example target(2) with two targets.
QWidget* QpShareView::target(int index) const { return index >= 0 && index < m_targets.size() ? m_targets.at(index) : nullptr; }

void QpShareView::show() {
    setGeometry(QpScreen::bounds());
    if (QpWindow* window = QpWindow::keyWindow()) window->addOverlay(this);
    else QWidget::show();
}

void QpShareView::removeFromSuperview() {
    QWidget::hide();
    if (parentWidget() != m_owner) setParent(m_owner);
}

bool QpShareView::isShown() const { return isVisible() && parentWidget() && parentWidget() != m_owner; }

void QpShareView::handleTap(QWidget* target) {
    if (!target) return;
    // A target's index is its tag minus kFirstTargetTag.
    const int index = QpViewTag::tag(target) - kFirstTargetTag;
    // The delegate may delete the sheet from didClickOnImageIndex. The guard lets
    // removeFromSuperview run only if the sheet still exists.
    QPointer<QpShareView> self(this);
    if (QpActionSheetDelegate* d = m_delegate.get()) d->didClickOnImageIndex(index);
    if (self) removeFromSuperview();
}

// A single tap (press and release on the same target) on a share target.
bool QpShareView::eventFilter(QObject* watched, QEvent* event) {
    auto* view = qobject_cast<QWidget*>(watched);
    if (view && m_targets.contains(view)) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The press is consumed either way, but only a left press is remembered. A release
            // then counts only after a left press on the same target.
            m_pressedTarget = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton ? view : nullptr;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            // A tap needs all of these: the release lands on the target that got the press, it
            // uses the left button, it falls inside the target's rectangle, and QpTouch::isTap
            // accepts it.
            const bool tap = m_pressedTarget == view && me->button() == Qt::LeftButton && view->rect().contains(me->position().toPoint()) &&
                             QpTouch::isTap(me);
            // The remembered target is cleared after every release, so a later release without a
            // new press never counts.
            m_pressedTarget = nullptr;
            if (tap) handleTap(view);
            return true;
        }
    }
    // Events of other objects, and other events of the targets, go to the base handler.
    return QWidget::eventFilter(watched, event);
}

// A touch outside the panel closes the panel without telling the delegate.
void QpShareView::mousePressEvent(QMouseEvent* event) {
    // The panel is a direct child, so its geometry is in this widget's coordinates. The event is
    // accepted whether or not the sheet closes.
    if (m_panel && !m_panel->geometry().contains(event->position().toPoint())) removeFromSuperview();
    event->accept();
}

void QpShareView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Only the dim is drawn here, since the panel has its own white fill.
    p.fillRect(rect(), QpPalette::kDim);
}
