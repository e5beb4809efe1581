// A nested model, or a whole answer: a model of class T, or nothing. Copies share the model until one
// of them is edited (copy on write), so a model handed on is never changed behind its holder's back.
// Reading through an absent model is safe: `user->nickName` on an absent user reads the empty instance.
#pragma once

#include "QpModelObject.h"

#include <concepts>
#include <memory>

class QpModelRefBase {
public:
    bool has() const { return bool(m_ptr); }
    bool isNull() const { return !m_ptr; }
    explicit operator bool() const { return bool(m_ptr); }
    void reset() { m_ptr.reset(); }

    // The model as the root type; nullptr when absent.
    const QpModelObject* object() const { return m_ptr.get(); }
    const std::shared_ptr<QpModelObject>& shared() const { return m_ptr; }

protected:
    QpModelRefBase() = default;
    explicit QpModelRefBase(std::shared_ptr<QpModelObject> ptr) : m_ptr(std::move(ptr)) {}

    QpModelObject& detach() {
        if (m_ptr.use_count() > 1)
            m_ptr = m_ptr->clone();
        return *m_ptr;
    }

    std::shared_ptr<QpModelObject> m_ptr;

    friend struct QpModelAccess;
};

template <class T>
class QpModelRef : public QpModelRefBase {
public:
    QpModelRef() = default;
    QpModelRef(const T& model) : QpModelRefBase(model.clone()) {}
    template <class U>
        requires std::derived_from<U, T>
    QpModelRef(const QpModelRef<U>& other) : QpModelRefBase(other.shared()) {}

    // Takes a model of class T or of a subclass; anything else gives an absent reference.
    static QpModelRef fromShared(std::shared_ptr<QpModelObject> ptr) {
        QpModelRef ref;
        if (ptr && dynamic_cast<T*>(ptr.get()))
            ref.m_ptr = std::move(ptr);
        return ref;
    }

    // nullptr when absent.
    const T* get() const { return static_cast<const T*>(m_ptr.get()); }
    // The model, or T's empty instance when absent.
    const T& operator*() const { return m_ptr ? *get() : T::emptyInstance(); }
    const T* operator->() const { return &**this; }

    // The model for writing: created empty when absent, copied first when shared.
    T& edit() {
        if (!m_ptr)
            m_ptr = std::make_shared<T>();
        return static_cast<T&>(detach());
    }

    // The same model seen as class U (a subclass or a base of T); absent when it is not one.
    template <class U>
    QpModelRef<U> as() const {
        return QpModelRef<U>::fromShared(m_ptr);
    }

    friend bool operator==(const QpModelRef& a, const QpModelRef& b) {
        if (a.m_ptr == b.m_ptr)
            return true;
        if (!a.m_ptr || !b.m_ptr)
            return false;
        return *a.m_ptr == *b.m_ptr;
    }
};
