#pragma once
#include "QpBaseViewController.h"
#include "QpDropDownMenu.h"
#include "QpModelRef.h"
#include "QpModelRegion.h"
#include <optional>

// What the region chooser and the pick-up places share: three columns of regions (province, city,
// district) shown in a drop-down menu 44 high at the top of the screen, read from the bundled
// region database, and the reading of region ids as whole numbers.
class QpRegionMenuViewController : public QpBaseViewController, public QpDropDownMenuDataSource,
                                   public QpDropDownMenuDelegate {
    Q_OBJECT
public:
    using RegionList = QList<QpModelRef<QpModelRegion>>;

    RegionList provinceArray() const { return m_columns[0]; }
    RegionList cityArray() const { return m_columns[1]; }
    RegionList areaArray() const { return m_columns[2]; }
    QpDropDownMenu* menu() const { return m_menu; }
    int selectedRow(int column) const { return column >= 0 && column < 3 ? m_rows[column] : 0; }

    // A region id given as a whole number (digits, or a number without a fraction); nothing for
    // anything else (blank, "4 or 1=1", "2.5", negative).
    static std::optional<qint64> regionNumber(const QString& text);
    static std::optional<qint64> regionNumber(const QpValue& value);
    // The region of that id, or nothing when the database lacks it.
    static QpModelRef<QpModelRegion> regionWithId(std::optional<qint64> id);
    // A region that is only a name (a column's lead row).
    static QpModelRef<QpModelRegion> namedRegion(const QString& name, std::optional<qint64> id = std::nullopt);

    int numberOfColumnsInMenu(QpDropDownMenu*) override { return 3; }
    int numberOfRowsInColumn(QpDropDownMenu*, int column) override;
    QString titleForRowAtIndexPath(QpDropDownMenu*, int column, int row) override;

protected:
    QpRegionMenuViewController() = default;
    // Builds the menu at the top of `host` (the screen when null) and shows each column's selected row.
    void createMenu(QWidget* host);
    virtual void setTitleChoose();
    void resizeEvent(QResizeEvent* event) override;

    RegionList m_columns[3];
    int m_rows[3] = {0, 0, 0};
    QpDropDownMenu* m_menu = nullptr;
};
