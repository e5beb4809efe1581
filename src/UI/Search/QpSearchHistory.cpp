/*
 * Reads, splits, edits and saves the lists of QpSearchHistory. Every public call first runs
 * readIfNeeded. That drops lists read from another user's file, reads the current file when the
 * kind's rule says so, and builds the category lists once. An edit changes the category list and
 * m_whole together, then write archives m_whole as one QpHomePageSearchModel and replaces the
 * file.
 */
#include "QpSearchHistory.h"
#include "QpDataFile.h"
#include "QpLog.h"
#include "QpModelMapper.h"
#include "QpModelUser.h"
#include "QpPaths.h"
#include "QpSession.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const QString kFolder = u"historyCache"_s;

// Entries are equal when both their name text and their category text match.
bool sameEntry(const QpModelHomeSearchItem& a, const QpModelHomeSearchItem& b) {
    return a.searchName.toString() == b.searchName.toString() && a.searchCategary.toString() == b.searchCategary.toString();
}

// Removes every equal entry, not just the first one.
void removeEqual(QpSearchHistory::Entries& list, const QpModelHomeSearchItem& entry) {
    list.removeIf([&](const QpModelRef<QpModelHomeSearchItem>& item) { return sameEntry(*item, entry); });
}
}  // namespace

QString QpSearchHistory::categoryName(int index) {
    switch (index) {
    case 0: return u"商品"_s;
    case 1: return u"商户"_s;
    default: return u"门店"_s;
    }
}

QString QpSearchHistory::filePath() {
    const QpModelRef<QpModelUser>& user = QpSession::instance()->mineUser();
    // The name is built from the integer id only, never from server text.
    const QString name = user && user->userId.has() ? QString::number(user->userId.toLongLong()) : u"unknown-user"_s;
    // Joins the folder, which QpPaths::ensure returns, with the file name; a user id of 42 gives
    // ".../historyCache/42.ols".
    return QpPaths::ensure(QpPaths::caches() + u'/' + kFolder) + u'/' + name + u".ols"_s;
}

QpSearchHistory::QpSearchHistory(Kind kind, int pageCategory) : m_kind(kind), m_pageCategory(pageCategory) {}

QpSearchHistory::Entries& QpSearchHistory::listOf(int category) {
    // The page keeps a single list, so `category` is ignored.
    if (m_kind == Kind::Page) return m_lists[0];
    // Any index other than 0 or 1 maps to list 2, matching categoryName's default.
    return m_lists[category == 0 ? 0 : category == 1 ? 1 : 2];
}

QpSearchHistory::Entries QpSearchHistory::whole() const { return m_whole; }

void QpSearchHistory::forgetOtherUser() {
    // Nothing is dropped before the first read (no owner yet) or while the same user's file is
    // current.
    if (m_owner.isEmpty() || m_owner == filePath()) return;
    m_whole.clear();
    for (Entries& list : m_lists) list.clear();
    m_read = false;
    m_split = false;
    m_owner.clear();
}

void QpSearchHistory::readIfNeeded() {
    forgetOtherUser();
    // Home reads whenever its whole list is empty; Page reads only once.
    const bool read = m_kind == Kind::Home ? m_whole.isEmpty() : !m_read;
    if (read) {
        const QString path = filePath();
        QFile file(path);
        QpModelRef<QpHomePageSearchModel> model;
        if (file.open(QIODevice::ReadOnly)) model = QpModelMapper::unarchive<QpHomePageSearchModel>(file.readAll());
        m_whole.clear();
        for (qsizetype i = 0; i < model->items.size(); ++i)
            if (!model->items.isNull(i)) m_whole.append(model->items.value(i));
        m_read = true;
        // Later writes go to this path, and forgetOtherUser compares against it.
        m_owner = path;
    }
    if (!m_split) {
        // The category lists are built once per screen from the whole list as first read.
        for (const auto& entry : m_whole) {
            const QString category = entry->searchCategary.toString();
            if (m_kind == Kind::Page) {
                if (category == categoryName(m_pageCategory)) m_lists[0].append(entry);
            } else {
                // An entry goes to the list whose name matches its category; an entry with any
                // other category stays only in m_whole.
                for (int i = 0; i < 3; ++i)
                    if (category == categoryName(i)) m_lists[i].append(entry);
            }
        }
        m_split = true;
    }
}

QpSearchHistory::Entries QpSearchHistory::searchHistory(int category) {
    readIfNeeded();
    return listOf(category);
}

void QpSearchHistory::addSearchHistoryItem(const QpModelHomeSearchItem& entry, int category) {
    readIfNeeded();
    Entries& list = listOf(category);
    // An equal entry is taken out of both lists, then the new item goes to the front of both. For
    // example, [b, a] plus a gives [a, b].
    const bool present = std::any_of(list.cbegin(), list.cend(), [&](const auto& item) { return sameEntry(*item, entry); });
    if (present) {
        removeEqual(list, entry);
        removeEqual(m_whole, entry);
    }
    const QpModelRef<QpModelHomeSearchItem> item(entry);
    list.prepend(item);
    m_whole.prepend(item);
    write();
}

void QpSearchHistory::clearSearchHistory(int category) {
    readIfNeeded();
    Entries& list = listOf(category);
    // Removes from the whole list every entry equal to one in the category list.
    for (const auto& entry : list) removeEqual(m_whole, *entry);
    list.clear();
    write();
}

// The whole list replaces the user's file; a failed write keeps the change in memory only.
void QpSearchHistory::write() const {
    QpHomePageSearchModel model;
    for (const auto& entry : m_whole) model.items.append(entry);
    // Writes back to the file the lists were read from, and to the current user's file before any
    // read.
    const QString path = m_owner.isEmpty() ? filePath() : m_owner;
    const QString folder = QpPaths::ensure(QFileInfo(path).absolutePath());
    // Limits the folder to its owner's read, write and search permissions.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!QpDataFile::write(path, QpModelMapper::archive(model))) QpLog::warn(u"search history not written: "_s + path);
}
