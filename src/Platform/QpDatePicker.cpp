/*
 * Date picker control that feeds a child QpPickerView as its data source and delegate, with three
 * components for year, month and day. m_date is the single state: each setter bounds it by the
 * minimum and maximum, then showDate() reloads the wheels and selects the matching rows. A user
 * selection rebuilds the date from the changed row, clamps the day to its month and the date to
 * the limits, and sends ValueChanged only when the result differs.
 */
#include "QpDatePicker.h"
#include "QpClock.h"
#include "QpPickerView.h"
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
bool chinese(const QLocale& locale) { return locale.language() == QLocale::Chinese; }
}

QpDatePicker::QpDatePicker(QWidget* parent) : QpControl(parent), m_date(QpClock::now().date()) {
    m_picker = new QpPickerView(this);
    m_picker->setDataSource(this);
    m_picker->setDelegate(this);
    showDate();
}

QSize QpDatePicker::sizeHint() const { return m_picker->sizeHint(); }

void QpDatePicker::resizeEvent(QResizeEvent* event) {
    QpControl::resizeEvent(event);
    m_picker->setGeometry(rect());
}

void QpDatePicker::paintEvent(QPaintEvent*) {
    if (!m_background.isValid()) return;
    QPainter p(this);
    p.fillRect(rect(), m_background);
}

void QpDatePicker::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

int QpDatePicker::firstYear() const {
    // The year range is widened to include the current date. Without limits and a date in 2024,
    // years 1900 to 2100 give 201 rows, and 2024 is row 124.
    int y = m_min.isValid() ? m_min.year() : 1900;
    return qMin(y, m_date.year());
}

int QpDatePicker::lastYear() const {
    int y = m_max.isValid() ? m_max.year() : 2100;
    return qMax(y, m_date.year());
}

QDate QpDatePicker::bounded(const QDate& date) const {
    QDate d = date.isValid() ? date : QpClock::now().date();
    if (m_min.isValid() && d < m_min) d = m_min;
    if (m_max.isValid() && d > m_max) d = m_max;
    return d;
}

void QpDatePicker::setDate(const QDate& date, bool animated) {
    Q_UNUSED(animated);
    if (!date.isValid()) return;
    m_date = bounded(date);
    showDate();
}

void QpDatePicker::setMinimumDate(const QDate& date) {
    m_min = date;
    m_date = bounded(m_date);
    showDate();
}

void QpDatePicker::setMaximumDate(const QDate& date) {
    m_max = date;
    m_date = bounded(m_date);
    showDate();
}

void QpDatePicker::setLocale(const QLocale& locale) {
    m_locale = locale;
    m_picker->update();
}

void QpDatePicker::showDate() {
    m_picker->reloadAllComponents();
    // The reload comes first because the day count depends on m_date's month; rows are offsets
    // from firstYear, month minus one and day minus one.
    m_picker->selectRow(m_date.year() - firstYear(), 0, false);
    m_picker->selectRow(m_date.month() - 1, 1, false);
    m_picker->selectRow(m_date.day() - 1, 2, false);
}

int QpDatePicker::numberOfRowsInComponent(QpPickerView*, int component) {
    switch (component) {
    case 0: return lastYear() - firstYear() + 1;
    case 1: return 12;
    // The day wheel length follows m_date, so moving to February shortens it on the next reload.
    default: return m_date.daysInMonth();
    }
}

QString QpDatePicker::titleForRow(QpPickerView*, int row, int component) {
    const bool zh = chinese(m_locale);
    switch (component) {
    case 0: return zh ? u"%1年"_s.arg(firstYear() + row) : QString::number(firstYear() + row);
    case 1: return zh ? u"%1月"_s.arg(row + 1) : m_locale.monthName(row + 1, QLocale::ShortFormat);
    default: return zh ? u"%1日"_s.arg(row + 1) : QString::number(row + 1);
    }
}

void QpDatePicker::didSelectRow(QpPickerView*, int row, int component) {
    int y = m_date.year(), m = m_date.month(), d = m_date.day();
    if (component == 0) y = firstYear() + row;
    else if (component == 1) m = row + 1;
    else d = row + 1;
    // For 31 March, turning the month wheel to April gives min(31, 30) = 30, so the date becomes
    // 30 April.
    d = qMin(d, QDate(y, m, 1).daysInMonth());
    const QDate before = m_date;
    m_date = bounded(QDate(y, m, d));
    showDate();
    if (m_date != before) sendActions(QpControlEvent::ValueChanged);
}
