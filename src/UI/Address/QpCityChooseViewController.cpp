/*
 * Runs the three-column province, city and district picker of the address form. viewDidLoad places
 * the columns at m_areaId through startAt, or falls back to blankStart, then builds the menu. Both
 * paths call updateDateSource, so each column leads with its placeholder before m_rows are set.
 * Each choice refills the columns below it, resets their rows and re-shows the titles under
 * m_isLocalSet. A real district choice reports the joined names and the id to the receiver, then
 * pops the screen.
 */
#include "QpCityChooseViewController.h"
#include "QpLog.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpPersistence.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpCityChooseViewController, QpStoryboards::Address);

const QString QpCityChooseViewController::kProvincePlaceholder = u"选择省份"_s;
const QString QpCityChooseViewController::kCityPlaceholder = u"选择城市"_s;
const QString QpCityChooseViewController::kAreaPlaceholder = u"选择区域"_s;

namespace {
const QString kPlaceholders[3] = {QpCityChooseViewController::kProvincePlaceholder,
                                  QpCityChooseViewController::kCityPlaceholder,
                                  QpCityChooseViewController::kAreaPlaceholder};

// Compares refs to find the region's row in the column; when it is absent the result is 0, the
// placeholder row.
int positionOf(const QpRegionMenuViewController::RegionList& column, const QpModelRef<QpModelRegion>& region) {
    for (int i = 0; i < column.size(); ++i)
        if (column.at(i) == region) return i;
    return 0;
}

// A null region is false, so the chained lookups in startAt stop at the first missing level.
bool isLevel(const QpModelRef<QpModelRegion>& region, qint64 level) {
    return region && region->regionLevle.toLongLong() == level;
}
}  // namespace

QpCityChooseViewController::QpCityChooseViewController() { setObjectName(QpScreens::AreaChoose.nameString()); }

void QpCityChooseViewController::viewDidLoad() {
    QpRegionMenuViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    const std::optional<qint64> id = regionNumber(m_areaId);
    // A blank id, a non-numeric id, or a district that startAt cannot place all start with only
    // the provinces filled.
    if (QpIsBlank(m_areaId) || !id || !startAt(*id)) blankStart();
    createMenu(this);
}

void QpCityChooseViewController::viewWillAppear(bool animated) {
    QpRegionMenuViewController::viewWillAppear(animated);
    setNavigationTitle(u"选择城市"_s);
}

void QpCityChooseViewController::blankStart() {
    // All three columns are cleared before the provinces load, so after updateDateSource the city
    // and district columns hold only their placeholders.
    for (auto& column : m_columns) column.clear();
    m_columns[0] = QpPersistence::instance()->provinces();
    m_provinceId.clear();
    m_cityId.clear();
    m_areaId.clear();
    updateDateSource();
    m_rows[0] = m_rows[1] = m_rows[2] = 0;
}

bool QpCityChooseViewController::startAt(qint64 districtId) {
    const QpModelRef<QpModelRegion> district = regionWithId(districtId);
    // Walks up from the district. The city is looked up only if the district is level 3, and the
    // province only if that city is level 2. A missing or wrong-level link leaves a null ref,
    // which fails the level 1 test.
    const QpModelRef<QpModelRegion> city = isLevel(district, 3) ? regionWithId(regionNumber(district->parentId)) : QpModelRef<QpModelRegion>();
    const QpModelRef<QpModelRegion> province = isLevel(city, 2) ? regionWithId(regionNumber(city->parentId)) : QpModelRef<QpModelRegion>();
    if (!isLevel(province, 1)) return false;
    m_cityId = city->regionId.toString();
    m_provinceId = province->regionId.toString();
    QpPersistence* db = QpPersistence::instance();
    m_columns[0] = db->provinces();
    m_columns[1] = db->cities(province->regionId.toLongLong());
    m_columns[2] = db->districts(city->regionId.toLongLong());
    updateDateSource();
    // Positions are taken after updateDateSource has prepended the placeholders. A province at
    // index 3 of the database list therefore lands on row 4.
    m_rows[0] = positionOf(m_columns[0], province);
    m_rows[1] = positionOf(m_columns[1], city);
    m_rows[2] = positionOf(m_columns[2], district);
    return true;
}

void QpCityChooseViewController::updateDateSource() {
    for (int c = 0; c < 3; ++c) {
        RegionList& column = m_columns[c];
        // This check keeps a column that already leads with its placeholder from getting a second
        // one.
        if (column.isEmpty() || column.first()->regionName.toString() != kPlaceholders[c])
            column.prepend(namedRegion(kPlaceholders[c]));
    }
}

void QpCityChooseViewController::setTitleChoose() {
    // The flag is set while the menu's rows are selected, so menuDidSelectRowAtIndexPath returns
    // at once for any call made during that time.
    m_isLocalSet = true;
    QpRegionMenuViewController::setTitleChoose();
    m_isLocalSet = false;
}

void QpCityChooseViewController::menuDidSelectRowAtIndexPath(QpDropDownMenu*, int column, int row) {
    if (m_isLocalSet || column < 0 || column > 2 || row < 0 || row >= m_columns[column].size()) return;
    const QpModelRef<QpModelRegion> chosen = m_columns[column].at(row);
    // A row counts as the placeholder only by its name together with having no id.
    const bool placeholder = chosen->regionName.toString() == kPlaceholders[column] && !chosen->regionId.has();
    if (column == 0) {
        m_columns[1].clear();
        m_columns[2].clear();
        // Choosing the province placeholder leaves the city and district columns with only their
        // placeholders.
        if (!placeholder) m_columns[1] = QpPersistence::instance()->cities(chosen->regionId.toLongLong());
        updateDateSource();
        m_rows[0] = positionOf(m_columns[0], chosen);
        m_rows[1] = m_rows[2] = 0;
        setTitleChoose();
        return;
    }
    if (column == 1) {
        m_columns[2].clear();
        if (!placeholder) m_columns[2] = QpPersistence::instance()->districts(chosen->regionId.toLongLong());
        updateDateSource();
        m_rows[1] = positionOf(m_columns[1], chosen);
        m_rows[2] = 0;
        setTitleChoose();
        return;
    }
    // The district row is kept even when it is the placeholder; that choice notifies nobody and
    // keeps the screen open.
    m_rows[2] = row;
    if (chosen->regionName.toString() == kAreaPlaceholder) return;
    const QString province = m_columns[0].value(m_rows[0])->regionName.toString();
    const QString city = m_columns[1].value(m_rows[1])->regionName.toString();
    // The receiver gets the three names joined with slashes and the district id as text. The
    // screen pops whether or not a receiver was set.
    if (AreaChooseDelegate* receiver = m_receiver.get())
        receiver->getArea(u"%1/%2/%3"_s.arg(province, city, chosen->regionName.toString()), chosen->regionId.toString());
    else QpLog::error(u"region chooser closed without a receiver for its choice"_s);
    if (QpNavigationController* nav = navigationController()) nav->popViewController(true);
}
