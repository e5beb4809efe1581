#pragma once
#include <QMetaType>
#include <QString>
#include "QpHandBack.h"

// A list the search page was opened from (the product and store lists): a search of the list's kind
// goes back into it. The search page hands the keyword over, pops back to the list and the list loads
// again with it. The search page is given the list as a QpSearchResultListRef (`resultList`).
class QpSearchResultList {
public:
    virtual ~QpSearchResultList() = default;
    // Which searches come back here: 0 products, 2 stores (the search page's categories).
    virtual int searchCategory() const = 0;
    // Takes the keyword as a search result (title and request) and loads the list again.
    virtual void searchFor(const QString& keyword) = 0;
    virtual void loadingData() = 0;
};

using QpSearchResultListRef = QpHandBack<QpSearchResultList>;
Q_DECLARE_METATYPE(QpSearchResultListRef)
