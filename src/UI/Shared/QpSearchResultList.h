#pragma once

// A list the search page was opened from: the search page sets the list's `keyword` and `type`
// (3, a search result) as properties, pops back to it and asks it to load again.
class QpSearchResultList {
public:
    virtual ~QpSearchResultList() = default;
    virtual void loadingData() = 0;
};
