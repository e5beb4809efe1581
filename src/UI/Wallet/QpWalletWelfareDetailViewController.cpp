/*
 * Shows one points record: a caption with the signed amount in large red type, then rows for kind,
 * time and remark. The labels are built once in viewDidLoad and filled from the record on each
 * appearance. The page therefore shows whichever record was set before it appeared.
 */
#include "QpWalletWelfareDetailViewController.h"

#include "QpLabel.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include "QpWalletPages.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpWalletWelfareDetailViewController, QpStoryboards::Wallet);

QpWalletWelfareDetailViewController::QpWalletWelfareDetailViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::WalletWelfareDetail.nameString());
}

void QpWalletWelfareDetailViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    auto* page = new QpPage(this);
    QWidget* amount = QpPage::section(page->column(), u"amountSection"_s);
    QpLabel* caption = QpPage::label(amount, QpPalette::kFontBody, QpPalette::kTextGrey, QpPage::Plain);
    caption->setText(u"积分"_s);
    caption->setAlignment(Qt::AlignHCenter);
    amount->layout()->addWidget(caption);
    m_money = QpPage::label(amount, QpPalette::kFontLargeTitle * 2, QpPalette::kBrandRed, QpPage::Bold, u"ibMoney"_s);
    m_money->setAlignment(Qt::AlignHCenter);
    amount->layout()->addWidget(m_money);

    QWidget* rows = QpPage::section(page->column(), u"recordSection"_s);
    m_type = QpPage::captionRow(rows, u"类型"_s);
    m_type->setObjectName(u"ibType"_s);
    m_time = QpPage::captionRow(rows, u"时间"_s);
    m_time->setObjectName(u"ibTime"_s);
    m_comment = QpPage::captionRow(rows, u"备注"_s);
    m_comment->setObjectName(u"ibComment"_s);
}

void QpWalletWelfareDetailViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    QpWalletPages::setBackAndHomeBar(this, u"积分详情"_s);
    // With no record the labels keep what they had, which is empty on a first showing.
    if (!m_record) return;
    // Same text as the history row for this record, sign included.
    m_money->setText(QpWalletPages::recordAmount(*m_record));
    m_type->setText(m_record->igcgTypeStr.toString());
    m_time->setText(m_record->igcgTime.toString());
    m_comment->setText(m_record->igcgDescribe.toString());
}
