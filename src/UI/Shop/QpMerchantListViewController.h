#pragma once
#include "QpBaseViewController.h"
#include "QpMerchantModleItem.h"
#include "QpModelRef.h"
#include "QpPagedList.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"
#include <QJsonObject>
#include <QVariant>

class QpTableView;

// The merchants of the selected city ("商户"), optionally narrowed by a keyword or a merchant
// category, ten at a time with pull-to-refresh and load-more. A row opens the merchant's page.
class QpMerchantListViewController : public QpBaseViewController, public QpTableViewDataSource, public QpTableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString keyWord READ keyWord WRITE setKeyWord)
    Q_PROPERTY(QVariant merchantTypeId READ merchantTypeId WRITE setMerchantTypeId)
public:
    using Merchants = QpPagedList<QpModelRef<QpMerchantModleItem>>;

    QpMerchantListViewController();

    QString keyWord() const { return m_keyWord; }
    void setKeyWord(const QString& keyWord) { m_keyWord = keyWord; }
    // A number, or its JSON text ("5") as an opener may pass it.
    QVariant merchantTypeId() const { return m_merchantTypeId; }
    void setMerchantTypeId(const QVariant& id) { m_merchantTypeId = id; }

    // The body of the page at `startIdx`: the category when it is 1 or more (else 0), the keyword
    // unless it is blank, and the device's position.
    QJsonObject requestBody(qint64 startIdx) const;

    QpTableView* tableView() const { return m_table; }
    Merchants* merchantArray() const { return m_list; }
    void loadingData();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_keyWord;
    QVariant m_merchantTypeId;
    QpTableView* m_table = nullptr;
    Merchants* m_list = nullptr;
};
