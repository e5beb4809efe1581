#pragma once
#include <QString>

class QpButton;

// The resend countdown of verification-code buttons: at once and then every second the button
// shows the remaining seconds (at least two digits) followed by waitTittle, disabled; after
// `seconds` seconds it shows `title` again, enabled. Runs on QpClock and ends with the button.
// A new countdown on the same button replaces the one still running.
void startTime(QpButton* button, qint64 seconds, const QString& title, const QString& waitTittle);

// True while a countdown runs on the button.
bool isCountingDown(const QpButton* button);

// The width a verification-code button needs for the widest title it shows, its resend countdown's
// first second included, with room on both sides of the title.
int countDownButtonWidth(const QpButton* button);
