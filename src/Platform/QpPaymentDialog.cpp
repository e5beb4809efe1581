#include "QpPaymentDialog.h"
#include "QpSystemStyle.h"
#include "QpButton.h"
#include "QpLabel.h"
#include "QpPaymentClient.h"
#include "QpPaymentResult.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QColor kText(56, 56, 56);
const QColor kDim(136, 136, 136);
const QColor kProviderBlue(22, 119, 255);

QWidget* hairline(QWidget* parent) {
    auto* line = new QWidget(parent);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QpSystemStyle::kSeparator);
    line->setPalette(palette);
    line->setAutoFillBackground(true);
    line->setFixedHeight(1);
    return line;
}
}  // namespace

QpPaymentDialog::QpPaymentDialog(const QString& orderString, Answer answer, QWidget* parent)
    : QWidget(parent), m_order(orderString), m_answer(std::move(answer)) {
    setObjectName(u"qpPaymentDialog"_s);
    if (parent) setGeometry(parent->rect());
    else resize(375, 667);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addStretch(1);

    auto* sheet = new QWidget(this);
    sheet->setObjectName(u"qpPaymentSheet"_s);
    sheet->setAttribute(Qt::WA_StyledBackground, true);
    sheet->setStyleSheet(u"#qpPaymentSheet{background:white;}"_s);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 14, 0, 16);
    column->setSpacing(0);

    auto* title = new QpLabel(u"付款详情"_s, sheet);
    title->setFontSize(17, true);
    title->setTextColor(kText);
    title->setTextAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(14);
    column->addWidget(hairline(sheet));
    column->addSpacing(18);

    auto* amount = new QpLabel(u"¥ "_s + this->amount(), sheet);
    amount->setObjectName(u"qpPaymentAmount"_s);
    amount->setFontSize(30, true);
    amount->setTextColor(kText);
    amount->setTextAlignment(Qt::AlignCenter);
    column->addWidget(amount);
    column->addSpacing(18);

    auto* rows = new QGridLayout;
    rows->setContentsMargins(20, 0, 20, 0);
    rows->setHorizontalSpacing(16);
    rows->setVerticalSpacing(12);
    const QList<std::pair<QString, QString>> shown = {{u"订单信息"_s, subject()},
                                                      {u"订单编号"_s, tradeNo()},
                                                      {u"收款方"_s, value(u"seller_id"_s)}};
    int row = 0;
    for (const auto& [caption, text] : shown) {
        if (text.isEmpty()) continue;
        auto* name = new QpLabel(caption, sheet);
        name->setFontSize(14);
        name->setTextColor(kDim);
        auto* content = new QpLabel(text, sheet);
        content->setFontSize(14);
        content->setTextColor(kText);
        content->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rows->addWidget(name, row, 0);
        rows->addWidget(content, row, 1);
        ++row;
    }
    rows->setColumnStretch(1, 1);
    column->addLayout(rows);
    column->addSpacing(24);

    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(20, 0, 20, 0);
    buttons->setSpacing(6);
    m_pay = new QpButton(u"确认付款"_s, sheet);
    m_pay->setObjectName(u"qpPaymentPay"_s);
    m_pay->setFontSize(17);
    m_pay->setTitleColor(QpSystemStyle::kLightText);
    m_pay->setTitle(u"正在付款…"_s, QpButton::Disabled);
    m_pay->setBackgroundColor(kProviderBlue);
    m_pay->setFixedHeight(46);
    m_pay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_cancel = new QpButton(u"取消"_s, sheet);
    m_cancel->setObjectName(u"qpPaymentCancel"_s);
    m_cancel->setFontSize(15);
    m_cancel->setTitleColor(kDim);
    m_cancel->setFixedHeight(40);
    m_cancel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    buttons->addWidget(m_pay);
    buttons->addWidget(m_cancel);
    column->addLayout(buttons);
    outer->addWidget(sheet);

    connect(m_pay, &QAbstractButton::clicked, this, &QpPaymentDialog::pay);
    connect(m_cancel, &QAbstractButton::clicked, this, &QpPaymentDialog::cancel);
}

QString QpPaymentDialog::value(const QString& key) const { return QpPaymentClient::pairValue(m_order, key); }

QString QpPaymentDialog::subject() const { return value(u"subject"_s); }
QString QpPaymentDialog::amount() const { return value(u"total_fee"_s); }
QString QpPaymentDialog::tradeNo() const { return value(u"out_trade_no"_s); }

void QpPaymentDialog::pay() {
    if (m_paying || m_done) return;
    m_paying = true;
    m_pay->setEnabled(false);
    m_cancel->setEnabled(false);
    const QString text = QpPaymentClient::paidResultText(m_order);
    auto answer = [self = QPointer<QpPaymentDialog>(this), text](const QString& signature) {
        if (!self) return;
        const QString result = text + u"&sign_type=\"RSA\"&sign=\""_s + signature + QLatin1Char('"');
        self->finish({{u"resultStatus"_s, QString::number(QpPaymentResult::kStatusSuccess)},
                      {u"memo"_s, QString()},
                      {u"result"_s, result}});
    };
    if (QpPaymentClient::Signer signer = QpPaymentClient::signer()) signer(text, answer);
    else answer(QString());
}

void QpPaymentDialog::cancel() {
    if (m_paying || m_done) return;
    finish({{u"resultStatus"_s, QString::number(QpPaymentResult::kStatusCancelled)},
            {u"memo"_s, u"用户中途取消"_s},
            {u"result"_s, QString()}});
}

void QpPaymentDialog::finish(const QVariantMap& result) {
    if (m_done) return;
    m_done = true;
    hide();
    deleteLater();
    if (Answer answer = std::move(m_answer)) answer(result);
}

void QpPaymentDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QpSystemStyle::kDim);
}

void QpPaymentDialog::mousePressEvent(QMouseEvent* event) { event->accept(); }
