/*
 * Builds the shared error page. viewDidLoad lays out one section holding the subclass's headline,
 * then the code, the server's message in red, and a help line with the server's e-mail. The code
 * and error properties must be set before the view loads, because the labels are filled only here.
 * m_error must also be non-null, since its fields are read directly.
 */
#include "QpProductTradeErrorPage.h"
#include "QpLabel.h"
#include "QpPage.h"
#include "QpPalette.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QpProductTradeErrorPage::QpProductTradeErrorPage(const QString& headline, QWidget* parent)
    : QpBaseViewController(parent), m_headlineText(headline) {}

void QpProductTradeErrorPage::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    auto* page = new QpPage(this);
    QWidget* section = QpPage::section(page->column(), u"errorView"_s);
    m_headline = QpPage::label(section, QpPalette::kFontLargeTitle, QpPalette::kTextDark, QpPage::Bold | QpPage::Wraps, u"headline"_s);
    m_headline->setTextAlignment(Qt::AlignCenter);
    m_headline->setText(m_headlineText);
    m_codeLabel = QpPage::label(section, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::Wraps, u"codeLabe"_s);
    m_messageLabel = QpPage::label(section, QpPalette::kFontBody, QpPalette::kBrandRed, QpPage::Wraps, u"messageLable"_s);
    m_mailLabel = QpPage::label(section, QpPalette::kFontBody, QpPalette::kTextGrey, QpPage::Wraps, u"mailLable"_s);
    // The headline stands apart above the three lines, and the section has room above and below.
    auto* lines = static_cast<QVBoxLayout*>(section->layout());
    lines->setContentsMargins(QpPalette::kMarginWide, QpPalette::kMarginWide, QpPalette::kMarginWide, QpPalette::kMarginWide);
    lines->setSpacing(QpPalette::kMargin);
    lines->addWidget(m_headline);
    lines->addSpacing(QpPalette::kMargin);
    for (QpLabel* label : {m_codeLabel, m_messageLabel, m_mailLabel}) lines->addWidget(label);
    // The stretch after the section keeps it at the top of the page column.
    page->column()->addStretch();
    m_codeLabel->setText(u"券码：%1"_s.arg(m_code));
    m_messageLabel->setText(m_error->msg.toString());
    m_mailLabel->setText(u"请求帮助：%1"_s.arg(m_error->email.toString()));
}

void QpProductTradeErrorPage::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"详情"_s));
    setBackSwipe(QpBackSwipe::Standard);
}
