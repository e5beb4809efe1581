#pragma once
#include "QpBaseViewController.h"
#include "QpCityChooseDelegate.h"
#include "QpModelCityItem.h"
#include "QpModelRef.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"
#include "QpTableViewIndexBar.h"
#include <QPointer>

class QpLabel;
class QpTableView;

// The city selection: the cities the platform serves grouped by initial letter ("A" to "Z", then
// "#" for the rest), a letter index with a floating letter, and the located city above the list.
// A tap stores the city (user defaults and request head), tells the receiver (`receiver`, a typed
// QpCityChooseReceiver) and pops.
class QpCitySelectViewController : public QpBaseViewController,
                                   public QpTableViewDataSource,
                                   public QpTableViewDelegate,
                                   public QpTableViewIndexBarDelegate {
    Q_OBJECT
    Q_PROPERTY(QString cityStr READ cityStr WRITE setCityStr)
    Q_PROPERTY(QpCityChooseReceiver receiver READ receiver WRITE setReceiver)
public:
    using CityList = QList<QpModelRef<QpModelCityItem>>;
    static constexpr int kIndexEntryHeight = 14;
    static constexpr qint64 kRequestDelayMs = 500;

    QpCitySelectViewController();

    QString cityStr() const { return m_cityStr; }
    void setCityStr(const QString& city) { m_cityStr = city; }
    // Not owned; it empties itself when the receiver goes.
    QpCityChooseReceiver receiver() const { return m_receiver; }
    void setReceiver(const QpCityChooseReceiver& receiver) { m_receiver = receiver; }

    // Groups cities by a one-character upper-case first letter, in letter order, the rest last as "#".
    static void group(const CityList& cities, QStringList* sections, QList<CityList>* rows);
    // Stores the selection: blank values give "2" and "上海市".
    static void setCity(const QString& cityId, const QString& cityName);

    QStringList sections() const { return m_sections; }
    QList<CityList> rows() const { return m_rows; }
    CityList hotPalce() const { return m_hot; }
    QpTableView* cityTable() const { return m_table; }
    QpTableViewIndexBar* indexBar() const { return m_indexBar; }
    QpLabel* flotageLabel() const { return m_flotage; }
    QpLabel* currentCityLabel() const { return m_currentCity; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getAvailableCity();

    int numberOfSectionsInTableView(QpTableView* tableView) override;
    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView*, const QpIndexPath&) override { return 42; }
    qreal heightForHeaderInSection(QpTableView*, int) override { return 30; }
    qreal heightForFooterInSection(QpTableView*, int) override { return 1; }
    QWidget* viewForHeaderInSection(QpTableView* tableView, int section) override;
    QWidget* viewForFooterInSection(QpTableView* tableView, int section) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

    void tableViewIndexBar(QpTableViewIndexBar* indexBar, int index) override;
    void tableViewIndexTouchesBegan(QpTableViewIndexBar* indexBar) override;
    void tableViewIndexTouchesEnd(QpTableViewIndexBar* indexBar) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createTableHeaderView();
    void layoutIndexBar();

    QString m_cityStr;
    QpCityChooseReceiver m_receiver;
    QStringList m_sections;
    QList<CityList> m_rows;
    CityList m_hot;
    QpTableView* m_table = nullptr;
    QpTableViewIndexBar* m_indexBar = nullptr;
    QpLabel* m_flotage = nullptr;
    QpLabel* m_currentCity = nullptr;
};
