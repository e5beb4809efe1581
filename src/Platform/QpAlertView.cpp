#include "QpAlertView.h"
#include "QpWindow.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QList<QPointer<QpAlertView>>& shown() { static QList<QPointer<QpAlertView>> l; return l; }
}

QpAlertView::QpAlertView(const QString& title, const QString& message, const QStringList& buttonTitles, Style style,
                         int cancelButtonIndex)
    : m_title(title), m_message(message), m_buttons(buttonTitles), m_style(style), m_cancelIndex(cancelButtonIndex) {
    setObjectName(QStringLiteral("qpAlertView"));
    setAttribute(Qt::WA_DeleteOnClose);
}

QpAlertView* QpAlertView::alert(const QString& title, const QString& message, const QString& cancelButtonTitle,
                                const QStringList& otherButtonTitles) {
    QStringList buttons;
    if (!cancelButtonTitle.isEmpty()) buttons << cancelButtonTitle;
    buttons << otherButtonTitles;
    return new QpAlertView(title, message, buttons, Style::Alert, cancelButtonTitle.isEmpty() ? -1 : 0);
}

QpAlertView* QpAlertView::actionSheet(const QString& title, const QString& cancelButtonTitle,
                                      const QString& destructiveButtonTitle, const QStringList& otherButtonTitles) {
    QStringList buttons;
    if (!destructiveButtonTitle.isEmpty()) buttons << destructiveButtonTitle;
    buttons << otherButtonTitles;
    int cancel = -1;
    if (!cancelButtonTitle.isEmpty()) {
        cancel = int(buttons.size());
        buttons << cancelButtonTitle;
    }
    return new QpAlertView(title, QString(), buttons, Style::ActionSheet, cancel);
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
    build();
    shown().append(this);
    if (QpWindow* w = QpWindow::keyWindow()) {
        w->addOverlay(this);
        w->installEventFilter(this);
        relayout();
    } else {
        QWidget::show();
    }
}

void QpAlertView::dismissWithClickedButtonIndex(int index) {
    if (m_done) return;
    m_done = true;
    shown().removeAll(this);
    if (QpWindow* w = QpWindow::keyWindow()) w->removeEventFilter(this);
    hide();
    Handler handler = std::move(m_handler);
    QPointer<QpAlertView> alive(this);
    if (handler && index >= 0 && index < m_buttons.size()) handler(index);
    if (!alive) return;   // the handler closed the window the alert was on
    Q_EMIT dismissed(index);
    deleteLater();
}

void QpAlertView::build() {
    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("qpAlertBox"));
    m_box->setAttribute(Qt::WA_StyledBackground, true);
    m_box->setStyleSheet(QStringLiteral("#qpAlertBox{background:white;border-radius:%1px;}")
                             .arg(m_style == Style::Alert ? 12 : 0));
    auto* v = new QVBoxLayout(m_box);
    v->setContentsMargins(0, 16, 0, 0);
    v->setSpacing(8);
    auto addLabel = [&](const QString& text, int px, bool bold, const QColor& color) {
        if (text.isEmpty()) return;
        auto* l = new QLabel(text, m_box);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        l->setContentsMargins(16, 0, 16, 0);
        QFont f = l->font();
        f.setPixelSize(px);
        f.setBold(bold);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color:%1;").arg(color.name()));
        v->addWidget(l);
    };
    addLabel(m_title, 17, true, QColor(56, 56, 56));
    addLabel(m_message, 14, false, QColor(56, 56, 56));
    v->addSpacing(8);
    const bool sideBySide = m_style == Style::Alert && m_buttons.size() == 2;
    QBoxLayout* row = sideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
    row->setSpacing(1);
    for (int i = 0; i < m_buttons.size(); ++i) {
        auto* b = new QPushButton(m_buttons.at(i), m_box);
        b->setObjectName(QStringLiteral("qpAlertButton%1").arg(i));
        b->setFixedHeight(44);
        b->setFlat(true);
        const bool cancel = i == m_cancelIndex;
        b->setStyleSheet(QStringLiteral("QPushButton{border:none;border-top:1px solid #e2e2e2;color:%1;font-size:16px;%2}")
                             .arg(cancel ? QStringLiteral("#383838") : QStringLiteral("#e43930"),
                                  cancel ? QString() : QStringLiteral("font-weight:bold;")));
        connect(b, &QPushButton::clicked, this, [this, i] { dismissWithClickedButtonIndex(i); });
        row->addWidget(b);
    }
    v->addLayout(row);
}

void QpAlertView::relayout() {
    QWidget* host = parentWidget();
    if (!host || !m_box) return;
    setGeometry(host->rect());
    const int w = m_style == Style::Alert ? qMin(270, width() - 40) : width();
    m_box->setFixedWidth(w);
    m_box->adjustSize();
    const int h = m_box->sizeHint().height();
    if (m_style == Style::Alert) m_box->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    else m_box->setGeometry(0, height() - h, w, h);
}

bool QpAlertView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) relayout();
    return QWidget::eventFilter(watched, event);
}

void QpAlertView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 128));
}
