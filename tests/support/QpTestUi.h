#pragma once
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;
class QpAlertView;
class QpTableView;
class QpTableViewCell;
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
// Brings the key window to the front again, as at launch or when the user returns to it: keyboard focus
// then goes to the first widget that takes it. False when the window could not be activated.
bool activateKeyWindow();
// Presses these keys one after another as a keyboard would: each goes to the focus widget, or to the key
// window when nothing has focus.
void pressKeys(const QList<Qt::Key>& keys);
// A drag with the left button through real press, move and release events along points given in
// the widget's coordinates when pressed: pressed at the first, moved through the others, released
// at the last. The path stays fixed on the screen when the widget moves under the finger.
void drag(QWidget* widget, const QList<QPoint>& points);
// A finger swipe to the left across a row configured with swipe actions, far enough to open it.
void swipeOpen(QpTableViewCell* cell);
// The rows on screen ("section.row") whose swipe panel is not at rest, showing their actions.
QStringList openRows(const QpTableView* table);
// Whether a user's picture shows round: a square photo put into `view` fills its middle and leaves its
// corners to what lies behind it, as the window draws it.
bool showsPhotoRound(QpImageView* view);
// Where a rounded view's edge is not smooth, as the window draws it. Each pixel of the view's bounds
// should mix what lies behind the view (read at its top left corner) and what it shows (read at its
// middle) by the share of the pixel inside the rounded shape: the bounds with corners of `radius`, or,
// for a view with a ring of the ground's colour `inset` wide, anything from the share inside the ring
// to the share inside the outer rim. A mask that keeps or drops whole pixels leaves edge pixels all one
// or the other. Returns the pixel furthest off when that is more than `tolerance` (a share), or why
// the edge shows no blended pixel at all; empty when the edge is smooth.
QString roundEdgeFault(QWidget* view, qreal radius, qreal inset = 0, qreal tolerance = 0.25);
// Saves a PNG of the widget as <QP_SCREENSHOTS>/<name>.png when that variable is set.
void screenshot(QWidget* widget, const QString& name);
}
