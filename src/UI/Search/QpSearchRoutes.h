#pragma once
#include <QString>
#include <QVariantMap>

#include "QpScreens.h"

class QpNavigationController;

// Where a search leads: by category index (0 products, 1 merchants, any other stores) the list screen
// of that kind, opened with QpPushScreen and the searched text as its inputs.
namespace QpSearchRoutes {
// The list screen of a category.
QpScreenId list(int category);
// The inputs that make the list of a category search for the text.
QVariantMap inputs(int category, const QString& text);
// The navigation stack searches are pushed on: the selected tab's, else `fallback`.
QpNavigationController* stack(QpNavigationController* fallback);
}
