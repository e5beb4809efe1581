/*
 * Two helpers for a pick-up choice: copyPlace writes a chosen place's fields into the choice, and
 * boundDates limits a date picker to an offer's window.
 */
#include "QpPickUpChoice.h"
#include "QpDatePicker.h"
#include "QpUtility.h"

#include <QLocale>

using namespace Qt::StringLiterals;

void QpPickUpChoice::copyPlace(QpModelPickUpItem& choice, const QpModelPickUpItem& place) {
    choice.phoneNums = place.phoneNums;
    choice.name = place.name;
    choice.ID = place.ID;
    choice.address = place.address;
    choice.city = place.city;
    choice.state = place.state;
    choice.openTime = place.openTime;
}

void QpPickUpChoice::boundDates(QpDatePicker* picker, const QpModelPickUpItem& window) {
    picker->setLocale(QLocale(u"zh_CN"_s));
    picker->setDatePickerMode(QpDatePicker::Mode::Date);
    // Each end of the window is parsed by QpUtility::convertDateFromString, and only its date part
    // bounds the picker.
    picker->setMinimumDate(QpUtility::convertDateFromString(window.startDate.toString()).date());
    picker->setMaximumDate(QpUtility::convertDateFromString(window.endDate.toString()).date());
}
