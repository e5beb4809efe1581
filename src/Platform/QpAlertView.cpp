/*
 * Builds modal alerts and action sheets as overlays on the key window. It also keeps a
 * process-wide list of shown alerts for visibleAlerts and topAlert. show builds the box of labels
 * and buttons, registers the alert and places it with relayout. A resize filter on the host window
 * repeats relayout. A button click runs dismissWithClickedButtonIndex, which closes the alert
 * once, calls the handler, emits dismissed and deletes the view later.
 */
#include "QpAlertView.h"
#include "QpSystemStyle.h"
#include "QpWindow.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Held as QPointer, so an alert deleted elsewhere becomes null in the list instead of dangling.
// Order is the order shown, which makes the last entry the top alert.
QList<QPointer<QpAlertView>>& shown() { static QList<QPointer<QpAlertView>> l; return l; }
}

QpAlertView::QpAlertView(const QString& title, const QString& message, const QStringList& buttonTitles, Style style,
                         int cancelButtonIndex)
    : m_title(title), m_message(message), m_buttons(buttonTitles), m_style(style), m_cancelIndex(cancelButtonIndex) {
    setObjectName(u"qpAlertView"_s);
    // Closing the widget also deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
}

QpAlertView* QpAlertView::alert(const QString& title, const QString& message, const QString& cancelButtonTitle,
                                const QStringList& otherButtonTitles) {
    QStringList buttons;
    if (!cancelButtonTitle.isEmpty()) buttons << cancelButtonTitle;
    buttons << otherButtonTitles;
    // Without a cancel title the cancel index is -1, so every button counts as an action and is
    // drawn bold in the tint.
    return new QpAlertView(title, message, buttons, Style::Alert, cancelButtonTitle.isEmpty() ? -1 : 0);
}

QpAlertView* QpAlertView::actionSheet(const QString& title, const QString& cancelButtonTitle,
                                      const QString& destructiveButtonTitle, const QStringList& otherButtonTitles) {
    QStringList buttons;
    if (!destructiveButtonTitle.isEmpty()) buttons << destructiveButtonTitle;
    buttons << otherButtonTitles;
    int cancel = -1;
    if (!cancelButtonTitle.isEmpty()) {
        // The cancel button goes after all the others, for example destructive "Delete", others
        // "Share", cancel "Cancel" gives buttons Delete, Share, Cancel with cancel index 2.
        cancel = int(buttons.size());
        buttons << cancelButtonTitle;
    }
    auto* sheet = new QpAlertView(title, QString(), buttons, Style::ActionSheet, cancel);
    if (!destructiveButtonTitle.isEmpty()) sheet->m_destructiveIndex = 0;
    return sheet;
}

QList<QpAlertView*> QpAlertView::visibleAlerts() {
    QList<QpAlertView*> out;
    for (const auto& p : shown())
        if (p && !p->m_done) out.append(p.data());
    return out;
}

QpAlertView* QpAlertView::topAlert() {
    const QList<QpAlertView*> list = visibleAlerts();
    return list.isEmpty() ? nullptr : list.last();
}

void QpAlertView::show(Handler handler) {
    m_handler = std::move(handler);
    // build is not guarded against a second call; show is meant to be called once per alert.
    build();
    shown().append(this);
    if (QpWindow* w = QpWindow::keyWindow()) {
        w->addOverlay(this);
        // The filter on the window lets eventFilter relayout the overlay whenever the window is
        // resized.
        w->installEventFilter(this);
        relayout();
    } else {
        // Without a key window the alert becomes a top-level widget; relayout then does nothing
        // because it has no parent.
        QWidget::show();
    }
}

void QpAlertView::dismissWithClickedButtonIndex(int index) {
    // m_done makes every later dismissal a no-op, so a double click or a test press after a click
    // cannot call the handler twice.
    if (m_done) return;
    m_done = true;
    shown().removeAll(this);
    if (QpWindow* w = QpWindow::keyWindow()) w->removeEventFilter(this);
    hide();
    // The handler is moved out before it runs, so it cannot run twice, even if the alert is
    // dismissed again from inside it.
    Handler handler = std::move(m_handler);
    QPointer<QpAlertView> alive(this);
    // An out-of-range index, such as -1, skips the handler but still emits dismissed and deletes
    // the alert.
    if (handler && index >= 0 && index < m_buttons.size()) handler(index);
    if (!alive) return;   // the handler closed the window the alert was on
    Q_EMIT dismissed(index);
    deleteLater();
}

namespace {
// A flat button of an alert or sheet: its title in one colour, a hairline along its top edge.
class AlertButton : public QPushButton {
public:
    AlertButton(const QString& title, const QColor& color, bool bold, bool leftLine, QWidget* parent)
        : QPushButton(title, parent), m_color(color), m_leftLine(leftLine) {
        QFont f = font();
        f.setPixelSize(int(QpSystemStyle::kFontButton));
        f.setBold(bold);
        setFont(f);
        setFlat(true);
        // All buttons share the 44 px height, which relayout relies on through the layout's size
        // hints.
        setFixedHeight(kButtonHeight);
    }
    static constexpr int kButtonHeight = 44;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (isDown()) p.fillRect(rect(), QpSystemStyle::kSelectedCell);
        p.fillRect(0, 0, width(), 1, QpSystemStyle::kSeparator);
        // Draws the divider between the two buttons of a side-by-side alert row.
        if (m_leftLine) p.fillRect(0, 0, 1, height(), QpSystemStyle::kSeparator);
        p.setPen(m_color);
        p.setFont(font());
        // The text keeps 8 px free on each side and is elided on the right when it does not fit.
        p.drawText(rect(), Qt::AlignCenter, QFontMetrics(font()).elidedText(text(), Qt::ElideRight, width() - 16));
    }

private:
    QColor m_color;
    bool m_leftLine;
};

QLabel* alertLabel(const QString& text, qreal size, bool bold, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    // Plain text keeps titles and messages from being read as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setContentsMargins(16, 0, 16, 0);
    QFont f = l->font();
    f.setPixelSize(int(size));
    f.setBold(bold);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QpSystemStyle::kText);
    l->setPalette(pal);
    return l;
}
}  // namespace

// The box is drawn by paintEvent (white, rounded for an alert); its children are the texts and buttons.
// An alert's buttons act in the tint colour, bold, its cancel button in the text colour. A sheet's
// actions are in the text colour, only a destructive one in the tint; its cancel button stands apart
// below a gap. A sheet without a title starts with its first action.
void QpAlertView::build() {
    m_box = new QWidget(this);
    m_box->setObjectName(u"qpAlertBox"_s);
    auto* v = new QVBoxLayout(m_box);
    const bool hasText = !m_title.isEmpty() || !m_message.isEmpty();
    // The 16 px top margin is added only when there is a title or message; a bare sheet starts
    // with its first button flush at the top.
    v->setContentsMargins(0, hasText ? 16 : 0, 0, 0);
    v->setSpacing(8);
    if (!m_title.isEmpty()) v->addWidget(alertLabel(m_title, QpSystemStyle::kFontTitle, true, m_box));
    if (!m_message.isEmpty()) v->addWidget(alertLabel(m_message, QpSystemStyle::kFontAlertMessage, false, m_box));
    if (hasText) v->addSpacing(8);
    const bool sheet = m_style == Style::ActionSheet;
    // Only an alert with exactly two buttons lays them out in a row; one, three or more stack
    // vertically, and sheets always stack.
    const bool sideBySide = !sheet && m_buttons.size() == 2;
    QBoxLayout* row = sideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
    row->setSpacing(0);
    for (int i = 0; i < m_buttons.size(); ++i) {
        const bool cancel = i == m_cancelIndex;
        QColor color = QpSystemStyle::kText;
        // For a sheet only the destructive index gets the tint; for an alert every non-cancel
        // button does.
        if (sheet ? i == m_destructiveIndex : !cancel) color = QpSystemStyle::kTint;
        // The gap is skipped when the cancel button is the sheet's only or first button, since
        // nothing stands above it.
        if (sheet && cancel && i > 0) {
            auto* gap = new QWidget(m_box);
            gap->setObjectName(u"qpAlertCancelGap"_s);
            gap->setFixedHeight(kSheetGap);
            gap->setAutoFillBackground(true);
            QPalette pal = gap->palette();
            pal.setColor(QPalette::Window, QpSystemStyle::kGroupedBackground);
            gap->setPalette(pal);
            row->addWidget(gap);
        }
        auto* b = new AlertButton(m_buttons.at(i), color, !sheet && !cancel, sideBySide && i > 0, m_box);
        b->setObjectName(u"qpAlertButton%1"_s.arg(i));
        // i is captured by value, so each button reports its own index.
        connect(b, &QPushButton::clicked, this, [this, i] { dismissWithClickedButtonIndex(i); });
        row->addWidget(b);
    }
    v->addLayout(row);
}

void QpAlertView::relayout() {
    QWidget* host = parentWidget();
    if (!host || !m_box) return;
    setGeometry(host->rect());
    // An alert is at most 270 px wide with 20 px kept free on each side, so a 320 px host gives
    // 270 and a 250 px host gives 210. A sheet takes the full width.
    const int w = m_style == Style::Alert ? qMin(270, width() - 40) : width();
    m_box->setFixedWidth(w);
    // Wrapped texts need the height for this width: the size hint assumes another one and cuts them.
    const int h = m_box->hasHeightForWidth() ? m_box->heightForWidth(w) : m_box->sizeHint().height();
    // An alert is centred; a sheet sits on the bottom edge.
    if (m_style == Style::Alert) m_box->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    else m_box->setGeometry(0, height() - h, w, h);
}

bool QpAlertView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) relayout();
    // The event is passed on rather than consumed, so the window still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void QpAlertView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The whole overlay is dimmed first; the box is then painted under the child widgets at the
    // box's geometry.
    p.fillRect(rect(), QpSystemStyle::kDim);
    if (!m_box) return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QpSystemStyle::kBackground);
    const qreal radius = m_style == Style::Alert ? QpSystemStyle::kRadiusAlert : 0;
    p.drawRoundedRect(QRectF(m_box->geometry()), radius, radius);
}
