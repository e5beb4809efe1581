/*
 * Lets the user pick a city from a table of open cities grouped by first letter. The table header
 * shows the located city, a letter index sits at the right edge, and a large letter appears over
 * the centre while the index is touched. viewDidLoad builds the widgets, asks the map service for
 * a one-time location to fill the header, and schedules the delayed city fetch. The fetch's answer
 * fills m_hot and the letter sections, then reloads the table and the index. Choosing a row stores
 * the city through setCity, passes the item to the receiver and pops the screen.
 */
#include "QpCitySelectViewController.h"
#include "QpApiSystem.h"
#include "QpClock.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpLetterGroups.h"
#include "QpLog.h"
#include "QpMapService.h"
#include "QpModelCity.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPalette.h"
#include "QpScreen.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpCitySelectViewController, QpStoryboards::City);

namespace {
const QString kCell = u"TableViewCellId"_s;
const QString kTickName = u"qpCityTick"_s;
constexpr int kTickSize = 14;
constexpr int kIndexBarWidth = QpPalette::kMarginWide;
constexpr int kHeaderHeight = 42;
constexpr int kFlotageSize = 60;
constexpr int kFadeMs = 400;

// Copies a model list into a plain list of refs, skipping null entries, so each ref in the result
// holds an item.
QpCitySelectViewController::CityList refs(const QpModelList<QpModelCityItem>& list) {
    QpCitySelectViewController::CityList out;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (!list.isNull(i)) out << list.value(i);
    return out;
}

// A row with the city name and the tick at the trailing edge.
class CityCell : public QpTableViewCell {
public:
    // Created hidden; cellForRowAtIndexPath shows the tick only on a row whose name matches
    // m_cityStr.
    CityCell() : QpTableViewCell(Style::Default, kCell) {
        m_tick = new QpImageView(QpImages::named(u"ic_selected_y"_s), contentView());
        m_tick->setObjectName(kTickName);
        m_tick->hide();
    }
    QpImageView* tick() const { return m_tick; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QpTableViewCell::resizeEvent(event);
        // The letter index lies over the rows' trailing edge: the tick keeps clear of it.
        const QRect area = contentView()->rect().adjusted(0, 0, -kIndexBarWidth, 0);
        // The tick is centred vertically, with its right edge kMargin short of where the index bar
        // begins.
        m_tick->setGeometry(area.width() - QpPalette::kMargin - kTickSize, (area.height() - kTickSize) / 2, kTickSize, kTickSize);
    }

private:
    QpImageView* m_tick = nullptr;
};
}  // namespace

QpCitySelectViewController::QpCitySelectViewController() { setObjectName(QpScreens::CitySelect.nameString()); }

void QpCitySelectViewController::group(const CityList& cities, QStringList* sections, QList<CityList>* rows) {
    // Groups by each city's firstLetter. The table reads m_rows[i] as the cities under
    // m_sections[i], so both lists must stay in the same order.
    QpGroupByLetter(cities, [](const QpModelRef<QpModelCityItem>& city) { return city->firstLetter.toString(); }, sections, rows);
}

void QpCitySelectViewController::setCity(const QString& cityId, const QString& cityName) {
    // Id and name fall back separately, so a blank name with a real id still stores the default
    // name "上海市" next to that id.
    const QString id = QpIsBlank(cityId) ? u"2"_s : cityId;
    const QString name = QpIsBlank(cityName) ? u"上海市"_s : cityName;
    // The same id goes to both QpUtility and the networking instance.
    QpUtility::setCity(id, name);
    QpNetworking::instance()->setCity(id);
}

void QpCitySelectViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kWhite);
    m_table = new QpTableView(QpTableView::Style::Plain, this);
    m_table->setObjectName(u"qpCityTable"_s);
    m_table->registerCell(kCell, [] { return new CityCell; });
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_indexBar = new QpTableViewIndexBar(this);
    m_indexBar->setObjectName(u"qpCityIndexBar"_s);
    m_indexBar->setTextColor(QpPalette::kTextGrey);
    m_flotage = new QpLabel(this);
    m_flotage->setObjectName(u"qpCityFlotage"_s);
    m_flotage->setFontSize(QpPalette::kFontHeadline, true);
    m_flotage->setTextColor(QpPalette::kTextOnAccent);
    m_flotage->setTextAlignment(Qt::AlignCenter);
    QpPalette::fillBackground(m_flotage, QpPalette::kDim);
    m_flotage->hide();
    createTableHeaderView();
    // The fetch and the location lookup run independently and write to different widgets, so
    // either may finish first.
    getAvailableCity();
    QPointer<QpCitySelectViewController> self(this);
    // Only the city name of the location result is used; the QPointer drops the result if the
    // screen has closed.
    QpMapService::instance()->startOnceLocationWithBlock([self](const QString&, const QString& city, const QpLocationCoordinate&) {
        if (self) self->m_currentCity->setText(city);
    });
    // Laid out now with no sections, the bar has zero height until the fetch's answer calls
    // layoutIndexBar again.
    layoutIndexBar();
}

void QpCitySelectViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(u"选择"_s);
}

void QpCitySelectViewController::createTableHeaderView() {
    auto* container = new QWidget;
    container->setObjectName(u"qpCityHeader"_s);
    container->resize(QpScreen::width(), kHeaderHeight);
    QpPalette::fillBackground(container, QpPalette::kPageGrey);
    auto* caption = new QpLabel(u"当前定位城市"_s, container);
    caption->setTextColor(QpPalette::kTextGrey);
    caption->setFontSize(QpPalette::kFontBody);
    caption->setGeometry(QpPalette::kMarginWide, 0, 100, kHeaderHeight);
    m_currentCity = new QpLabel(container);
    m_currentCity->setObjectName(u"qpCityCurrent"_s);
    m_currentCity->setTextColor(QpPalette::kTextDark);
    m_currentCity->setFontSize(QpPalette::kFontCaption, true);
    // The current-city label starts 100 pixels after the caption's left edge, just past the
    // caption's 100-wide box.
    m_currentCity->setGeometry(QpPalette::kMarginWide + 100, 0, QpScreen::width() - 140, kHeaderHeight);
    m_table->setTableHeaderView(container);
}

void QpCitySelectViewController::getAvailableCity() {
    // The request body is empty, and the POST is sent only after kRequestDelayMs.
    const QJsonObject body;
    QpDispatch::after(kRequestDelayMs, this, [this, body] {
        QpNetworking::instance()->POST(QpApiSystem::kGetCitys, body,
            guarded([this](const QpModelRef<QpModelCity>& answer, const QpError& error, const QpResponse& response) {
                // On success the hot cities are appended to m_hot and the open cities grouped into
                // sections. On failure nothing is added, but the table and index still reload with
                // what they had.
                if (!error && !response.handled()) {
                    m_hot << refs(answer->hotCitys);
                    group(refs(answer->openCitys), &m_sections, &m_rows);
                }
                m_table->reloadData();
                m_indexBar->setIndexes(m_sections);
                // The index bar's delegate is set only once an answer arrives, so index touches
                // before then are not routed here.
                m_indexBar->setDelegate(this);
                layoutIndexBar();
            }));
    });
}

void QpCitySelectViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    // Returns until viewDidLoad has created the widgets this places.
    if (!m_table) return;
    m_table->setGeometry(rect());
    // The floating letter box is 60×60, centred on the screen.
    m_flotage->setGeometry((width() - kFlotageSize) / 2, (height() - kFlotageSize) / 2, kFlotageSize, kFlotageSize);
    layoutIndexBar();
}

void QpCitySelectViewController::layoutIndexBar() {
    // The bar is exactly as tall as its entries, for example 26 sections times kIndexEntryHeight,
    // centred vertically at the right edge.
    const int h = kIndexEntryHeight * int(m_sections.size());
    const int w = kIndexBarWidth;
    m_indexBar->setGeometry(width() - w, (height() - h) / 2, w, h);
    // Raised so it stays over the table rows.
    m_indexBar->raise();
}

int QpCitySelectViewController::numberOfSectionsInTableView(QpTableView*) { return int(m_sections.size()); }

int QpCitySelectViewController::numberOfRowsInSection(QpTableView*, int section) { return int(m_rows.value(section).size()); }

QpTableViewCell* QpCitySelectViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    auto* cell = static_cast<CityCell*>(tableView->dequeueReusableCell(kCell, indexPath));
    const QString name = m_rows.value(indexPath.section).value(indexPath.row)->regionName.toString();
    // Selection is by name, not id: any row whose regionName equals m_cityStr is marked.
    const bool selected = name == m_cityStr;
    cell->textLabel()->setText(name);
    // Colour and tick are set on both branches, because a dequeued cell keeps what the previous
    // row gave it.
    cell->textLabel()->setTextColor(selected ? QpPalette::kBrandRed : QpPalette::kTextDark);
    cell->tick()->setVisible(selected);
    return cell;
}

QWidget* QpCitySelectViewController::viewForHeaderInSection(QpTableView*, int section) {
    auto* header = new QWidget;
    header->resize(QpScreen::width(), 30);
    QpPalette::fillBackground(header, QpPalette::kPageGrey);
    auto* letter = new QpLabel(m_sections.value(section), header);
    letter->setTextColor(QpPalette::kTextGrey);
    letter->setFontSize(QpPalette::kFontBody);
    letter->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // Section headers are 30 high; the bottom-aligned letter ends kGapSmall above the bottom, just
    // over the section's first row.
    letter->setGeometry(QpPalette::kMarginWide, 0, QpScreen::width() - QpPalette::kMarginWide, 30 - QpPalette::kGapSmall);
    return header;
}

QWidget* QpCitySelectViewController::viewForFooterInSection(QpTableView*, int) {
    auto* footer = new QWidget;
    footer->resize(QpScreen::width(), 1);
    return footer;
}

void QpCitySelectViewController::didSelectRowAtIndexPath(QpTableView*, const QpIndexPath& indexPath) {
    const auto city = m_rows.value(indexPath.section).value(indexPath.row);
    if (!city) return;
    // A numeric regionId is turned into integer text, so the number 31 becomes "31"; a string id
    // passes through as it is.
    const QString id = city->regionId.isNumber() ? QString::number(city->regionId.toLongLong()) : city->regionId.toString();
    setCity(id, city->regionName.toString());
    // Taken before the receiver runs, so the check after chooseCity stops the pop if this screen
    // no longer exists.
    QPointer<QpCitySelectViewController> self(this);
    // When m_receiver yields nothing the choice is only logged, but the city has already been
    // stored and the screen still pops.
    if (QpCityChooseDelegate* receiver = m_receiver.get()) receiver->chooseCity(*city);
    else QpLog::error(u"city selection closed without a receiver for its choice"_s);
    if (!self) return;
    if (QpNavigationController* nav = navigationController()) nav->popViewController(true);
}

void QpCitySelectViewController::tableViewIndexBar(QpTableViewIndexBar*, int index) {
    // Letters out of range are ignored outright. An empty section is not scrolled to, but its
    // letter still shows in the floating label.
    if (index < 0 || index >= m_table->numberOfSections()) return;
    if (m_table->numberOfRowsInSection(index) > 0)
        m_table->scrollToRowAtIndexPath(QpIndexPath(index, 0), QpTableView::ScrollPosition::Top, true);
    m_flotage->setText(m_sections.value(index));
}

void QpCitySelectViewController::tableViewIndexTouchesBegan(QpTableViewIndexBar*) {
    // Shown at touch start and raised over the table and the index bar.
    m_flotage->show();
    m_flotage->raise();
}

void QpCitySelectViewController::tableViewIndexTouchesEnd(QpTableViewIndexBar*) {
    // The letter fades out: it stays for the length of the fade, then goes.
    QPointer<QpLabel> label(m_flotage);
    // m_flotage is passed as the delayed call's context, and the QPointer is checked again before
    // hiding.
    QpDispatch::after(kFadeMs, m_flotage, [label] { if (label) label->hide(); });
}
