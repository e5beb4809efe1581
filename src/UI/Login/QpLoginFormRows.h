#pragma once
#include "QpFormValue.h"
#include "QpUtility.h"

// The rows of the sign-up, activation and password-reset forms, as the form engine reads them. Every
// text of these forms is looked up in the string tables with the Chinese text as key.
namespace QpLoginFormRows {

inline constexpr int kFooterHeight = 53;

inline QString text(const QString& key) { return QpUtility::NSlocalizedStingKey(key); }

// A row of an engine type (or of the screen's own reuse identifier) with its data.
inline QpFormValue row(const QpFormValue& reuse, const QpFormValue& data) {
    return QpFormValue::dictionary({{QStringLiteral("reuse"), reuse}, {QStringLiteral("data"), data}});
}

// An input row: the title and its placeholder.
inline QpFormValue input(int type, const QString& title, const QString& placeholder) {
    return row(type, QpFormValue::dictionary({{QStringLiteral("title"), text(title)},
                                              {QStringLiteral("detail"), text(placeholder)}}));
}

// The submit button under a section: the title on the yellow button picture.
inline QpFormValue submit(const QString& title) {
    QpFormValue footer = row(11, QpFormValue::dictionary({{QStringLiteral("title"), text(title)},
                                                          {QStringLiteral("image"), QStringLiteral("ic_btm_yellow")}}));
    footer.setValue(QStringLiteral("height"), kFooterHeight);
    return footer;
}

}  // namespace QpLoginFormRows
