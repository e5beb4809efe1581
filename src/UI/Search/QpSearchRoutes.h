#pragma once
#include <QString>

class QpNavigationController;
class QpViewController;

// Where a search leads: by category index (0 products, 1 merchants, any other stores) the list screen
// of that kind, opened through the screen registry with the searched text.
namespace QpSearchRoutes {
// The registry identifier of the list of a category.
QString listName(int category);
// A new list of the category, filled with the text (nullptr when none is registered).
QpViewController* makeList(int category, const QString& text);
// Hands the text to a list already made: its keyword inputs, then a reload through its
// `loadingData` when it has one.
void searchIn(QpViewController* list, int category, const QString& text);
// The navigation stack searches are pushed on: the selected tab's, else `fallback`.
QpNavigationController* stack(QpNavigationController* fallback);
}
