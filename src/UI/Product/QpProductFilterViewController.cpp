/*
 * Builds the product filter page as a form table with two sections: a price-range row and a
 * pick-up row, then a merchant row above a "重置" footer. Each appearance lays the form out from the
 * stored choices and fetches the merchant list. The reply lays the form out again, so the merchant
 * row can show a name. Every layout of the price cell rebinds the two fields and refills them from
 * the stored bounds, which is why typed bounds are saved into members before the merchant chooser
 * opens. A chosen merchant comes back through selectedSection, and confirm reads the live form and
 * fields for the delegate.
 */
#include "QpProductFilterViewController.h"
#include "QpTextField.h"
#include "QpApiMerchant.h"
#include "QpAutoLayOutEx.h"
#include "QpFormTable.h"
#include "QpLabel.h"
#include "QpLetterGroups.h"
#include "QpMoney.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSelectedViewController.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"
#include "QpValue.h"
#include "QpViewTag.h"
#include <QHBoxLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpProductFilterViewController, QpStoryboards::Product);

// kPriceScale is the registered cell factory's identifier, the row key in tableLayout and the
// check in layoutedCellReuse, so all three must agree.
const QString QpProductFilterViewController::kPriceScale = u"priceScale"_s;

namespace {
const QString kMerchant = u"商户"_s;
const QString kAllMerchants = u"全部商户"_s;
// Height of the price-range row; the other rows pass no height of their own.
constexpr int kPriceRowHeight = 50;
constexpr int kResetFooterHeight = 53;
constexpr int kFieldWidth = 90;

// The same text labels the pick-up row and is the key that saveForm and confirm use to read its
// value back, so all three must produce identical strings.
QString pickUpTitle() { return QpUtility::NSlocalizedStingKey(u"允许自提"_s); }

// A price bound typed by the user: its leading number ("12abc" is 12, "abc" 0), 0 for a blank text.
double typedBound(const QLineEdit* field) {
    // A null field, either before the price cell is laid out or after the QPointer cleared, reads
    // as empty text and so as no bound.
    const QString text = field ? field->text() : QString();
    return QpIsBlank(text) ? 0 : QpValue(text).toDouble();
}

// The tag is how layoutedCellReuse finds the field inside whichever cell instance is laid out; any
// tag other than kStartTag gets the end field's object name.
QLineEdit* priceField(QWidget* parent, int tag, const QString& placeholder) {
    auto* field = new QpTextField(placeholder, parent);
    QpViewTag::setTag(field, tag);
    field->setObjectName(tag == QpProductFilterViewController::kStartTag ? u"startMoneyTextField"_s
                                                                          : u"endMoneyTextField"_s);
    field->setAlignment(Qt::AlignCenter);
    // This is only an input-method hint; the text still reaches the parsers unchecked.
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setGround(QpPalette::kPageGrey);
    // The height is the palette row height minus one margin above and one below.
    field->setFixedSize(kFieldWidth, QpPalette::kRowHeight - 2 * QpPalette::kMargin);
    return field;
}

// The price-range row: a caption, then the two bounds with a dash between them.
class PriceScaleCell : public QpTableViewCell {
public:
    PriceScaleCell() : QpTableViewCell(Style::Default, QpProductFilterViewController::kPriceScale) {
        auto* row = new QHBoxLayout(contentView());
        // Both sides use the wide margin less a small gap.
        row->setContentsMargins(QpPalette::kMarginWide - QpPalette::kGapSmall, 0, QpPalette::kMarginWide - QpPalette::kGapSmall, 0);
        row->setSpacing(QpPalette::kMargin);
        auto* caption = new QpLabel(u"价格区间"_s, contentView());
        caption->setFontSize(QpPalette::kFontCaption);
        caption->setTextColor(QpPalette::kTextDark);
        // The caption's stretch of 1 takes the leftover width, so the fixed-width fields and the
        // dash stay packed at the right.
        row->addWidget(caption, 1);
        row->addWidget(priceField(contentView(), QpProductFilterViewController::kStartTag, u"最低价"_s));
        auto* dash = new QpLabel(u"—"_s, contentView());
        dash->setTextColor(QpPalette::kTextGrey);
        row->addWidget(dash);
        row->addWidget(priceField(contentView(), QpProductFilterViewController::kEndTag, u"最高价"_s));
    }
};
}  // namespace

QpProductFilterViewController::QpProductFilterViewController() {
    setObjectName(QpScreens::ProductFilter.nameString());
}

void QpProductFilterViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    // The page is both parent and layout delegate of the table; the price cell factory must be
    // registered before tableLayout first runs in viewWillAppear.
    m_tableView = QpFormTable::make(this, this);
    m_tableView->registerCell(kPriceScale, [] { return new PriceScaleCell; });
}

void QpProductFilterViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(u"筛选"_s, QpNaviTitleStyle::Text, {}, {QpNaviItemCode::Cancel},
                       {QpNaviItemCode::Confirm}, [this](unsigned event, int) {
                           // confirm runs while the page and its fields still exist, before the
                           // bar pops it.
                           if (event == QpNaviEvent::Confirm) confirm();
                           return false;   // the bar pops the page on "确定", "取消" and back alike
                       });
    // The form shows the stored choices at once; the merchant name is resolved again when the list
    // arrives, and the list is fetched on every appearance, including the return from the chooser.
    tableLayout();
    netRequestMerchantList();
}

QString QpProductFilterViewController::boundText(double bound) {
    // The value passes through float before QpMoney formats it. 0 gives empty text, so the field
    // shows its placeholder rather than a zero.
    return bound == 0 ? QString() : QpMoney::fromNumber(double(float(bound))).toString();
}

// Linear search comparing identifiers as long long, skipping null entries and entries with no id;
// no match, which includes the 0 of "all merchants", yields "全部商户".
QString QpProductFilterViewController::merchantName() const {
    const auto& list = m_datasMerchants->list;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const auto merchant = list.value(i);
        if (merchant && merchant->merchantId.has() && merchant->merchantId.toLongLong() == m_filterMerchant.toLongLong())
            return merchant->name.toString();
    }
    return kAllMerchants;
}

void QpProductFilterViewController::tableLayout() {
    if (!m_tableView) return;
    // An invalid or null merchant becomes 0 here, so the merchant row's vId and the chooser's
    // current id always hold a number; this is how reset's empty QVariant turns into "all
    // merchants".
    if (!m_filterMerchant.isValid() || m_filterMerchant.isNull()) m_filterMerchant = 0;
    using QpFormTable::row;
    // The price row passes an empty dictionary because its content is built by PriceScaleCell; the
    // pick-up row carries its title and the stored value as vBool.
    const QpFormValue first = QpFormTable::section({
        row(kPriceScale, QpFormValue::dictionary(), kPriceRowHeight),
        row(7, QpFormValue::dictionary({{"title", pickUpTitle()}, {"vBool", m_filterCanPickUp}})),
    });
    // The merchant row shows the resolved name as detail with a disclosure indicator; confirm
    // later reads this row's value by its title kMerchant.
    const QpFormValue second = QpFormTable::section(
        {row(0, QpFormValue::dictionary({{"title", kMerchant},
                                         {"detail", merchantName()},
                                         {"indicator", true},
                                         {"vId", QpFormValue::fromVariant(m_filterMerchant)}}))},
        QpFormTable::confirmFooter(u"重置"_s, u"ic_btm_gray"_s, kResetFooterHeight, QpPalette::kTextDark));
    // Rebuilding the table lays the price cell out again, and layoutedCellReuse then overwrites
    // the fields with m_startMoney and m_endMoney.
    QpFormTable::show(m_tableView, this, {first, second});
}

void QpProductFilterViewController::netRequestMerchantList() {
    // The loading indicator is hidden again at the top of the reply, whatever its outcome.
    loadingShow();
    const QJsonObject body{{u"type"_s, 1}, {u"startIdx"_s, 0}, {u"pageSize"_s, 0}};
    QpNetworking::instance()->POST(QpApiMerchant::kGetMerchantsByProductOrStore, body,
        guarded([this](const QpModelRef<QpModelMerchantListByRecharge>& answer, const QpError& error,
                       const QpResponse& response) {
            loadingHide();
            // On an error, or a response the networking layer already handled, the previous list
            // and form stay as they were.
            if (error || response.handled()) return;
            m_datasMerchants = answer;
            // Relayout so the merchant row can now show the filtered merchant's name.
            tableLayout();
        }));
}

void QpProductFilterViewController::layoutedCellReuse(QpTableView*, QpTableViewCell* cell, const QString& reuse,
                                                      const QString&, const QpIndexPath&) {
    // Only the price cell holds widgets the page keeps; the fields are looked up again each time
    // because the cell instance may have changed.
    if (reuse != kPriceScale) return;
    m_startField = qobject_cast<QLineEdit*>(QpViewTag::viewWithTag(cell->contentView(), kStartTag));
    m_endField = qobject_cast<QLineEdit*>(QpViewTag::viewWithTag(cell->contentView(), kEndTag));
    if (m_startField) m_startField->setText(boundText(m_startMoney));
    if (m_endField) m_endField->setText(boundText(m_endMoney));
}

void QpProductFilterViewController::footer(QpTableView*, QpTableLayoutCell* footer, int type, const QString&, int) {
    // Wires the footer's "重置" button to reset.
    QpFormTable::onConfirm(footer, type, this, [this] { reset(); });
}

// Clears the choices on the page only; the delegate hears nothing until "确定".
void QpProductFilterViewController::reset() {
    m_filterCanPickUp = false;
    m_filterMerchant = QVariant();
    m_startMoney = m_endMoney = 0;
    if (m_startField) m_startField->clear();
    if (m_endField) m_endField->clear();
    tableLayout();
}

void QpProductFilterViewController::saveForm() {
    // Keeps what was typed across the relayout that follows a merchant choice.
    m_startMoney = m_startField ? QpValue(m_startField->text()).toDouble() : 0;
    m_endMoney = m_endField ? QpValue(m_endField->text()).toDouble() : 0;
    m_filterCanPickUp = QpTableLayout::getCellValueWithTitle(m_tableView, pickUpTitle()).toBool();
}

void QpProductFilterViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    // Every row tap first saves the form; only the merchant row then opens the chooser.
    saveForm();
    if (QpTableLayout::getCellTitleWithIndex(tableView, indexPath) == kMerchant) openMerchantChoice();
}

// Null entries are dropped, and the rest are grouped by firstLetter into parallel section arrays
// after a leading all-merchants section. With two merchants grouped under "A" and "B", titles
// become ["", "A", "B"], names [["全部商户"], [nameA], [nameB]] and values [[0], [idA], [idB]].
void QpProductFilterViewController::merchantSections(const QpModelList<QpMerchantModle>& merchants, QStringList* titles,
                                                     QList<QStringList>* names, QVariantList* values) {
    QList<QpModelRef<QpMerchantModle>> all;
    for (qsizetype i = 0; i < merchants.size(); ++i)
        if (!merchants.isNull(i)) all << merchants.value(i);
    QStringList letters;
    QList<QList<QpModelRef<QpMerchantModle>>> groups;
    QpGroupByLetter(all, [](const QpModelRef<QpMerchantModle>& m) { return m->firstLetter.toString(); }, &letters, &groups);
    *titles = QStringList{QString()} + letters;
    *names = {QStringList{kAllMerchants}};
    *values = {QVariant(QVariantList{0})};
    for (const auto& group : groups) {
        QStringList groupNames;
        QVariantList groupValues;
        for (const auto& merchant : group) {
            groupNames << merchant->name.toString();
            // Each id is sent as the variant of its JSON value, and selectedSection stores
            // whichever variant the chooser hands back.
            groupValues << merchant->merchantId.json().toVariant();
        }
        *names << groupNames;
        *values << QVariant(groupValues);
    }
}

void QpProductFilterViewController::openMerchantChoice() {
    // Without a navigation controller nothing opens.
    if (!navigationController()) return;
    QStringList titles;
    QList<QStringList> names;
    QVariantList values;
    // Sections are built from the last fetched merchant list.
    merchantSections(m_datasMerchants->list, &titles, &names, &values);
    QpPushScreenAs<QpSelectedViewController>(navigationController(), QpScreens::Selected,
                                             [&](QpSelectedViewController& choice) {
        choice.setDelegate(this);
        choice.setTitles(titles);
        choice.setDatas(names);
        choice.setValues(values);
        // The current filter merchant goes to the chooser as its current id, 0 when all merchants
        // are chosen.
        choice.setICurId(m_filterMerchant);
    });
}

void QpProductFilterViewController::selectedSection(int, int, const QString&, const QVariant& value) {
    // The relayout refills the price fields from the bounds that saveForm stored before the
    // chooser opened.
    m_filterMerchant = value;
    tableLayout();
}

void QpProductFilterViewController::confirm() {
    // The pick-up value and the merchant come from the form cells, and the bounds come from the
    // live fields. For example, "" and "80" reach the delegate as 0 and 80.
    const bool pickUp = QpTableLayout::getCellValueWithTitle(m_tableView, pickUpTitle()).toBool();
    const QVariant merchant = QpTableLayout::getCellValueWithTitle(m_tableView, kMerchant).toVariant();
    if (QpProductFilterDelegate* target = m_delegate.get())
        target->filteredProduct(pickUp, merchant, typedBound(m_startField), typedBound(m_endField));
}
