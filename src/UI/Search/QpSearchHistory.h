#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include "QpHomePageSearchModel.h"
#include "QpModelRef.h"

// The search history of one search screen: the user's whole list (newest first) and the lists of the
// categories it shows, kept in memory while the screen lives and written to the user's file
// "<userId>.ols" in "historyCache" of the caches folder after every change.
//
// Two kinds of holders: the home search (Home) reads the file whenever its whole list is empty and
// splits it into the three category lists once; the search page (Page) reads once and keeps the one
// list of its own category. Both: adding moves an entry equal in name and category to the front,
// clearing removes the category's entries from the whole list. The lists belong to the user they
// were read for: when another user is signed in by the next call, they are dropped and that user's
// file is read first, so one user's entries never go into another user's file.
class QpSearchHistory {
public:
    enum class Kind { Home, Page };
    using Entries = QList<QpModelRef<QpModelHomeSearchItem>>;

    // The category of an index: 0 "商品", 1 "商户", any other "门店".
    static QString categoryName(int index);
    // The file of the signed-in user: the integer user id, or "unknown-user" while no user record is held.
    static QString filePath();

    // `pageCategory` is the search page's category (unused by the home search).
    explicit QpSearchHistory(Kind kind, int pageCategory = 0);

    // The entries of a category, reading the file first when the rules say so (the page ignores
    // `category` and answers its own).
    Entries searchHistory(int category);
    void addSearchHistoryItem(const QpModelHomeSearchItem& entry, int category);
    void clearSearchHistory(int category);
    // The whole list as held (for tests and the screens' reload).
    Entries whole() const;

private:
    Entries& listOf(int category);
    void forgetOtherUser();
    void readIfNeeded();
    void write() const;

    Kind m_kind;
    int m_pageCategory;
    Entries m_whole;
    Entries m_lists[3];
    bool m_read = false;     // the page read its file
    bool m_split = false;    // the category lists were built
    QString m_owner;         // the file the lists were read from
};
