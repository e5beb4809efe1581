#pragma once
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;
class QpAlertView;
class QpImageView;

// What a user sees and does, for screen tests.
namespace QpTestUi {
QpAlertView* topAlert();
// Presses the button with this title on the top alert; false when there is no such alert or button.
bool pressAlertButton(const QString& title);
// The text of the visible toast (a widget named "qpToast" with a label), or empty.
QString lastToast();
// A label's text as the user reads it: the characters of its attributed text when it shows one,
// otherwise its plain text.
QString labelText(const QLabel* label);
// Every visible label text under `root` (as labelText reads it), in widget order.
QStringList visibleTexts(QWidget* root);
// Whether a user's picture shows round: a square photo put into `view` fills its middle and leaves its
// corners to what lies behind it, as the window draws it.
bool showsPhotoRound(QpImageView* view);
// Saves a PNG of the widget as <QP_SCREENSHOTS>/<name>.png when that variable is set.
void screenshot(QWidget* widget, const QString& name);
}
