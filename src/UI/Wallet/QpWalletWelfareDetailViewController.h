/*
 * Declares the points record page. The record arrives through the recordDetail property, which the
 * history list sets when it pushes this page. The ib accessors give the labels filled from that
 * record.
 */
#pragma once
#include "QpBaseViewController.h"
#include "QpModelRef.h"
#include "QpModelWelfareRecordItem.h"

class QpLabel;

// "积分详情": one points record as the history handed it over.
class QpWalletWelfareDetailViewController : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QpModelRef<QpModelWelfareRecordItem> recordDetail READ recordDetail WRITE setRecordDetail)
public:
    explicit QpWalletWelfareDetailViewController(QWidget* parent = nullptr);

    const QpModelRef<QpModelWelfareRecordItem>& recordDetail() const { return m_record; }
    void setRecordDetail(const QpModelRef<QpModelWelfareRecordItem>& record) { m_record = record; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    QpLabel* ibMoney() const { return m_money; }
    QpLabel* ibType() const { return m_type; }
    QpLabel* ibTime() const { return m_time; }
    QpLabel* ibComment() const { return m_comment; }

private:
    // Read only in viewWillAppear, so setting it while the page is shown changes nothing until the
    // next appearance.
    QpModelRef<QpModelWelfareRecordItem> m_record;
    QpLabel* m_money = nullptr;
    QpLabel* m_type = nullptr;
    QpLabel* m_time = nullptr;
    QpLabel* m_comment = nullptr;
};
