#pragma once
#include "QpModelPickUpItem.h"

class QpDatePicker;

// A pick-up choice as the order confirmation and the product-voucher claim make it.
namespace QpPickUpChoice {
// Copies a chosen place into the choice (telephone, name, id, address, city, district, opening time);
// the chosen day stays.
void copyPlace(QpModelPickUpItem& choice, const QpModelPickUpItem& place);
// Sets the date picker up for a pick-up day: Chinese, dates only, bounded by the offer's first and last
// day ("yyyy-MM-dd"; a missing or unreadable day leaves that end open).
void boundDates(QpDatePicker* picker, const QpModelPickUpItem& window);
}  // namespace QpPickUpChoice
