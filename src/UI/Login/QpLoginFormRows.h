#pragma once
#include "QpFormTable.h"
#include "QpUtility.h"

// The rows of the sign-up, activation and password-reset forms, as the form engine reads them. Every
// text of these forms is looked up in the string tables with the Chinese text as key.
namespace QpLoginFormRows {

inline constexpr int kFooterHeight = 53;

inline QString text(const QString& key) { return QpUtility::NSlocalizedStingKey(key); }

using QpFormTable::row;

// An input row: the title and its placeholder.
inline QpFormValue input(int type, const QString& title, const QString& placeholder) {
    return row(type, QpFormValue::dictionary({{QStringLiteral("title"), text(title)},
                                              {QStringLiteral("detail"), text(placeholder)}}));
}

// The submit button under a section: the title on the yellow button picture.
inline QpFormValue submit(const QString& title) {
    return QpFormTable::confirmFooter(text(title), QStringLiteral("ic_btm_yellow"), kFooterHeight);
}

}  // namespace QpLoginFormRows
