#pragma once
#include <QtGlobal>

class QLineEdit;

// A length limit on a text field: an edit that makes the text longer than maxLength shows the
// toast "输入长多不能超过%d" and cuts the text to its first maxLength characters. While an input
// method is composing (pinyin and the like) the text is left alone; the check runs when the
// composition is committed.
void setMaxLength(QLineEdit* field, quint64 maxLength);
quint64 maxLength(const QLineEdit* field);   // 0 when no limit was set

// A message to the merchant holds at most this many characters.
inline constexpr int kMessageMaxLength = 80;
// The message rule on a field: an edit that would make the text longer than kMessageMaxLength is
// refused whole (a typed character or a paste), the toast "留言只能输入80个字符" shows and editing
// ends; a deletion is always taken. Return ends editing too.
void setMessageLimit(QLineEdit* field);
