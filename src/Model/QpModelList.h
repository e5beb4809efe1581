// A list of models of class T, or nothing (absent is not the same as empty). Entries keep the server's
// order; an entry that was JSON null stays as a null entry at its place. Reading is safe everywhere:
// at() past the end or at a null entry gives T's empty instance, and iteration yields every entry
// (null entries as the empty instance). Copies share entries until one is edited (copy on write).
#pragma once

#include "QpModelRef.h"

#include <QList>

class QpModelListBase {
public:
    bool has() const { return m_present; }
    bool isAbsent() const { return !m_present; }
    qsizetype size() const { return m_items.size(); }
    qsizetype count() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    bool isNull(qsizetype i) const { return i < 0 || i >= m_items.size() || !m_items.at(i); }

    // Absent again.
    void reset() {
        m_items.clear();
        m_present = false;
    }
    // Present and empty.
    void clear() {
        m_items.clear();
        m_present = true;
    }
    void removeAt(qsizetype i) {
        if (i >= 0 && i < m_items.size())
            m_items.removeAt(i);
    }

    const QList<std::shared_ptr<QpModelObject>>& entries() const { return m_items; }

    // Same presence, same length, and equal entries at every place (two null entries are equal).
    static bool equal(const QpModelListBase& a, const QpModelListBase& b) {
        if (a.m_present != b.m_present || a.m_items.size() != b.m_items.size())
            return false;
        for (qsizetype i = 0; i < a.m_items.size(); ++i) {
            const std::shared_ptr<QpModelObject>& x = a.m_items.at(i);
            const std::shared_ptr<QpModelObject>& y = b.m_items.at(i);
            if (x == y)
                continue;
            if (!x || !y || !(*x == *y))
                return false;
        }
        return true;
    }

protected:
    QpModelObject* editEntry(qsizetype i) {
        if (i < 0 || i >= m_items.size() || !m_items.at(i))
            return nullptr;
        std::shared_ptr<QpModelObject>& entry = m_items[i];
        if (entry.use_count() > 1)
            entry = entry->clone();
        return entry.get();
    }

    QList<std::shared_ptr<QpModelObject>> m_items;
    bool m_present = false;

    friend struct QpModelAccess;
};

template <class T>
class QpModelList : public QpModelListBase {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = qsizetype;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        explicit const_iterator(QList<std::shared_ptr<QpModelObject>>::const_iterator it) : m_it(it) {}
        const T& operator*() const { return *m_it ? static_cast<const T&>(**m_it) : T::emptyInstance(); }
        const T* operator->() const { return &**this; }
        const_iterator& operator++() {
            ++m_it;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator previous = *this;
            ++m_it;
            return previous;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_it == b.m_it; }

    private:
        QList<std::shared_ptr<QpModelObject>>::const_iterator m_it;
    };

    QpModelList() = default;
    QpModelList(std::initializer_list<QpModelRef<T>> entries) {
        m_present = true;
        for (const QpModelRef<T>& entry : entries)
            m_items.append(entry.shared());
    }

    const_iterator begin() const { return const_iterator(m_items.cbegin()); }
    const_iterator end() const { return const_iterator(m_items.cend()); }

    // The entry, or T's empty instance for a null entry or an index out of range.
    const T& at(qsizetype i) const {
        return isNull(i) ? T::emptyInstance() : static_cast<const T&>(*m_items.at(i));
    }
    const T& operator[](qsizetype i) const { return at(i); }
    const T& first() const { return at(0); }
    const T& last() const { return at(size() - 1); }

    // The entry as a reference; absent for a null entry or an index out of range.
    QpModelRef<T> value(qsizetype i) const {
        return isNull(i) ? QpModelRef<T>() : QpModelRef<T>::fromShared(m_items.at(i));
    }

    // The entry for writing (copied first when shared); nullptr for a null entry or out of range.
    T* edit(qsizetype i) { return static_cast<T*>(editEntry(i)); }

    void append(const QpModelRef<T>& entry) {
        m_present = true;
        m_items.append(entry.shared());
    }
    void prepend(const QpModelRef<T>& entry) {
        m_present = true;
        m_items.prepend(entry.shared());
    }
    void insert(qsizetype i, const QpModelRef<T>& entry) {
        m_present = true;
        m_items.insert(qBound<qsizetype>(0, i, m_items.size()), entry.shared());
    }
    void replace(qsizetype i, const QpModelRef<T>& entry) {
        if (i >= 0 && i < m_items.size())
            m_items.replace(i, entry.shared());
    }

    friend bool operator==(const QpModelList& a, const QpModelList& b) {
        return QpModelListBase::equal(a, b);
    }
};
