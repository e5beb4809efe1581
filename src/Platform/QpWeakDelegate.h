#pragma once
#include <QObject>
#include <QPointer>

// A non-owning pointer to a delegate interface. When the delegate is also a QObject, the pointer
// reads as null once that object is destroyed.
template <typename T>
class QpWeakDelegate {
public:
    QpWeakDelegate() = default;
    QpWeakDelegate(T* target) { set(target); }
    void set(T* target) {
        m_raw = target;
        m_object = dynamic_cast<QObject*>(target);
        m_tracked = m_object != nullptr;
    }
    T* get() const { return (m_tracked && !m_object) ? nullptr : m_raw; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_raw = nullptr;
    QPointer<QObject> m_object;
    bool m_tracked = false;
};
