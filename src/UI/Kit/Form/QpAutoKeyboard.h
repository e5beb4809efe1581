#pragma once
#include "QpEdgeInsets.h"

class QObject;
class QpScrollView;
class AutoKeyboardItem;

// Keeps a scroll view's content clear of the keyboard: while the keyboard is shown the bottom
// inset is the saved one plus the keyboard's height; when it hides the saved insets come back.
void AutoKeyboard(QpScrollView* scrollView);
void EndAutoKeyboard(QpScrollView* scrollView);
// Ends editing in the scroll view's superview (dismisses the keyboard).
void ViewTapFirResignEdit(QpScrollView* scrollView, QObject* sender = nullptr);
// Saves `current` unless insets are saved already; answers the saved insets.
QpEdgeInsets setAutoKeyboardItem(QpScrollView* scrollView, const QpEdgeInsets& current);
// Puts the saved insets back (keeping the current ones when nothing is saved) and answers them.
QpEdgeInsets clearAutoKeyboardItem(QpScrollView* scrollView);
AutoKeyboardItem* autoKeyboardItem(QpScrollView* scrollView, bool create = false);
