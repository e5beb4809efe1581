// The city selection: grouping by first letter and storing the choice.
#include "QpCitySelectViewController.h"
#include "QpNetworking.h"
#include "QpTestEnvironment.h"
#include "QpUtility.h"
#include <QtTest>

class TestCitySelect : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void grouping_data();
    void grouping();
    void storesWithDefaults_data();
    void storesWithDefaults();
};

void TestCitySelect::grouping_data() {
    QTest::addColumn<QStringList>("letters");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QStringList>("order");   // the cities' indexes, section by section
    QTest::newRow("B A B") << QStringList{"B", "A", "B"} << QStringList{"A", "B"} << QStringList{"1", "0 2"};
    QTest::newRow("rest goes last") << QStringList{"b", "BA", "", "C"} << QStringList{"C", "#"} << QStringList{"3", "0 1 2"};
}

void TestCitySelect::grouping() {
    QFETCH(QStringList, letters);
    QFETCH(QStringList, sections);
    QFETCH(QStringList, order);
    QpCitySelectViewController::CityList cities;
    for (int i = 0; i < letters.size(); ++i) {
        QpModelCityItem city;
        city.firstLetter = QpText(letters.at(i));
        city.regionName = QpText(QString::number(i));
        cities << QpModelRef<QpModelCityItem>(city);
    }
    QStringList gotSections;
    QList<QpCitySelectViewController::CityList> rows;
    QpCitySelectViewController::group(cities, &gotSections, &rows);
    QCOMPARE(gotSections, sections);
    QStringList gotOrder;
    for (const auto& row : rows) {
        QStringList names;
        for (const auto& city : row) names << city->regionName.toString();
        gotOrder << names.join(' ');
    }
    QCOMPARE(gotOrder, order);
}

void TestCitySelect::storesWithDefaults_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("storedId");
    QTest::addColumn<QString>("storedName");
    QTest::newRow("given") << "20" << "北京市" << "20" << "北京市";
    QTest::newRow("blank") << " " << "" << "2" << "上海市";
}

void TestCitySelect::storesWithDefaults() {
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, storedId);
    QFETCH(QString, storedName);
    QpTestEnvironment env;
    QpCitySelectViewController::setCity(id, name);
    QCOMPARE(QpUtility::getCityId(), storedId);
    QCOMPARE(QpUtility::getCityName(), storedName);
    QCOMPARE(QpNetworking::instance()->header().value(QStringLiteral("selectCityId")).toString(), storedId);
}

QTEST_MAIN(TestCitySelect)
#include "tst_city_select.moc"
