/*
 * Builds a full-screen notice that has two homes: while hidden it is a child of its owner, and
 * while shown it is an overlay of the key window, or a plainly shown widget when there is no key
 * window. The constructor lays out a centred box with a title, a message and one tagged button.
 * Pressing that button first tells the delegate, then puts the notice back under its owner.
 * removeFromSuperview and isShown both go by the parent, so a notice whose parent is its owner
 * counts as not shown.
 */
#include "QpAlertNoticeView.h"
#include "QpButton.h"
#include "QpButtonBlock.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include "QpScreen.h"
#include "QpViewTag.h"
#include "QpWindow.h"
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QpAlertNoticeView* QpAlertNoticeView::viewFromNIB(QWidget* owner) { return new QpAlertNoticeView(owner); }

QpAlertNoticeView::QpAlertNoticeView(QWidget* owner) : QWidget(owner), m_owner(owner) {
    setObjectName(u"qpAlertNoticeView"_s);
    // Hidden explicitly, so the notice does not appear along with its owner while it still lives
    // there.
    QWidget::hide();
    setGeometry(QpScreen::bounds());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(40, 0, 40, 0);
    auto* box = new QWidget(this);
    box->setObjectName(u"qpAlertNoticeBox"_s);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(20, 22, 20, 18);
    column->setSpacing(12);
    auto* title = new QpLabel(u"支付提示"_s, box);
    title->setFontSize(QpPalette::kFontLargeTitle, true);
    title->setTextColor(QpPalette::kTextDark);
    title->setTextAlignment(Qt::AlignCenter);
    auto* message = new QpLabel(u"请在打开的支付页面完成付款，\n付款完成后可查看订单状态。"_s, box);
    message->setNumberOfLines(0);
    message->setFontSize(QpPalette::kFontBody);
    message->setTextColor(QpPalette::kTextDark);
    message->setTextAlignment(Qt::AlignCenter);
    auto* button = new QpButton(u"查看订单"_s, box);
    button->setFontSize(QpPalette::kFontTitle);
    button->setTitleColor(QpPalette::kTextOnAccent);
    button->setBackgroundColor(QpPalette::kAccent);
    button->setFixedHeight(QpPalette::kButtonRowHeight);
    QpViewTag::setTag(button, kButtonTag);
    column->addWidget(title);
    column->addWidget(message);
    column->addSpacing(4);
    column->addWidget(button);
    outer->addStretch(1);
    outer->addWidget(box);
    outer->addStretch(1);
    m_button = button;
    m_box = box;

    handleControlEvent(button, QpControlEvent::TouchUpInside, [this] {
        // The delegate may delete the notice from didClickBtnIndex. The guard lets
        // removeFromSuperview run only if the notice still exists.
        QPointer<QpAlertNoticeView> self(this);
        if (QpAlertDelegate* d = m_delegate.get()) d->didClickBtnIndex(kButtonTag);
        if (self) removeFromSuperview();
    });
}

void QpAlertNoticeView::show() {
    // The size is taken again at each showing rather than relying on the size set at construction.
    setGeometry(QpScreen::bounds());
    if (QpWindow* window = QpWindow::keyWindow()) window->addOverlay(this);
    else QWidget::show();
}

void QpAlertNoticeView::removeFromSuperview() {
    QWidget::hide();
    // The notice is reparented only when it is not already under the owner. setParent also leaves
    // it hidden, so it is again a hidden child there.
    if (parentWidget() != m_owner) setParent(m_owner);
}

bool QpAlertNoticeView::isShown() const { return isVisible() && parentWidget() && parentWidget() != m_owner; }

void QpAlertNoticeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The dim covers the whole screen. The box is a direct child, so its geometry is already in
    // this widget's coordinates for the white rounded rectangle.
    p.fillRect(rect(), QpPalette::kDim);
    if (!m_box) return;
    // The white box with rounded corners under the notice's texts.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QpPalette::kWhite);
    p.drawRoundedRect(QRectF(m_box->geometry()), QpPalette::kRadiusLarge, QpPalette::kRadiusLarge);
}
