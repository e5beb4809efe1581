#pragma once
#include <QObject>
#include <QPointer>
#include <concepts>

// A weak, typed reference to the screen a helper screen (a chooser, the search page) hands its result
// back to. It is made from an object that is both a QObject and an `Interface`, so a screen that does
// not implement the interface cannot be passed: the compiler refuses it. It empties itself when the
// receiver is destroyed. Helpers take it as a Q_PROPERTY input of its own meta type.
template <class Interface>
class QpHandBack {
public:
    QpHandBack() = default;
    template <class T>
        requires std::derived_from<T, QObject> && std::derived_from<T, Interface>
    QpHandBack(T* receiver) : m_object(receiver), m_receiver(receiver) {}   // NOLINT: implicit by design

    Interface* get() const { return m_object ? m_receiver : nullptr; }
    QObject* object() const { return m_object.data(); }
    Interface* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const QpHandBack& other) const { return get() == other.get(); }

private:
    QPointer<QObject> m_object;
    Interface* m_receiver = nullptr;
};
