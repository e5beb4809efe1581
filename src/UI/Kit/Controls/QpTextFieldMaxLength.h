#pragma once
#include <QtGlobal>

class QLineEdit;

// A length limit on a text field: an edit that makes the text longer than maxLength shows the
// toast "输入长多不能超过%d" and cuts the text to its first maxLength characters. While an input
// method is composing (pinyin and the like) the text is left alone; the check runs when the
// composition is committed.
void setMaxLength(QLineEdit* field, quint64 maxLength);
quint64 maxLength(const QLineEdit* field);   // 0 when no limit was set
