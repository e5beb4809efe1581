// One row of a model class's table: the property's name, its key path (or none: not in the class's
// key-path table, read under its own name), its kind (from the member's type), its conversion, the
// class of a nested model or list, and the member it is stored in. Rows are made with qpProperty<>:
//
//     qpProperty<&QpModelUser::nickName>("nickName")                  // in the table, key "nickName"
//     qpProperty<&QpModelSignin::token>("token", "body.token")       // in the table, key path "body.token"
//     qpUnlisted<&QpModelPushMessage::isExpend>("isExpend")           // not in the table
//     qpProperty<&QpModelHomeAdItem::advertParamB64>("advertParamB64").base64Text()
//     qpProperty<&QpModelStoreItem::offlinePayType>("offlinePayType").integerAsNumber()
//
// Member types and their kinds: QpText text, QpNumber number (boxed), QpDictionary dictionary, QpArray
// list / list of texts, QpAmount money (kept as it came, read as cents), QpModelRef<C> nested model of C,
// QpModelList<C> list of C, qint64 integer, qint32 int, quint64 unsigned integer, bool boolean, double, float.
#pragma once

#include "QpAmount.h"
#include "QpModelKind.h"
#include "QpModelList.h"
#include "QpModelRef.h"
#include "QpValue.h"

class QpModelClass;

struct QpModelProperty {
    const char* name = nullptr;
    const char* keyPath = nullptr;
    QpModelKind kind = QpModelKind::Text;
    QpModelConversion conversion = QpModelConversion::None;
    const QpModelClass& (*nestedClass)() = nullptr;
    // The member's storage: QpValue*, QpModelRefBase*, QpModelListBase* or the scalar itself.
    void* (*member)(QpModelObject&) = nullptr;

    constexpr QpModelProperty base64Text() const {
        QpModelProperty row = *this;
        row.conversion = QpModelConversion::Base64Text;
        return row;
    }
    constexpr QpModelProperty integerAsNumber() const {
        QpModelProperty row = *this;
        row.conversion = QpModelConversion::IntegerAsNumber;
        return row;
    }
};

// One entry of a key-path table given apart from the rows (the envelope's base table).
struct QpModelKeyPath {
    const char* property;
    const char* keyPath;
};

template <class T>
struct QpModelStorage;

template <QpModelKind K>
struct QpModelStorage<QpTypedValue<K>> {
    static constexpr QpModelKind kind = K;
    using Base = QpValue;
};
template <>
struct QpModelStorage<QpAmount> {
    static constexpr QpModelKind kind = QpModelKind::Money;
    using Base = QpValue;
};
template <>
struct QpModelStorage<qint64> {
    static constexpr QpModelKind kind = QpModelKind::Integer;
    using Base = qint64;
};
template <>
struct QpModelStorage<qint32> {
    static constexpr QpModelKind kind = QpModelKind::Int;
    using Base = qint32;
};
template <>
struct QpModelStorage<quint64> {
    static constexpr QpModelKind kind = QpModelKind::UnsignedInteger;
    using Base = quint64;
};
template <>
struct QpModelStorage<bool> {
    static constexpr QpModelKind kind = QpModelKind::Boolean;
    using Base = bool;
};
template <>
struct QpModelStorage<double> {
    static constexpr QpModelKind kind = QpModelKind::Double;
    using Base = double;
};
template <>
struct QpModelStorage<float> {
    static constexpr QpModelKind kind = QpModelKind::Float;
    using Base = float;
};
template <class T>
struct QpModelStorage<QpModelRef<T>> {
    static constexpr QpModelKind kind = QpModelKind::Model;
    using Base = QpModelRefBase;
    static const QpModelClass& nested() { return T::staticModelClass(); }
};
template <class T>
struct QpModelStorage<QpModelList<T>> {
    static constexpr QpModelKind kind = QpModelKind::ModelList;
    using Base = QpModelListBase;
    static const QpModelClass& nested() { return T::staticModelClass(); }
};

template <class M>
struct QpModelMemberOf;
template <class C, class T>
struct QpModelMemberOf<T C::*> {
    using Class = C;
    using Type = T;
};

template <auto Member>
void* qpModelMemberAccess(QpModelObject& object) {
    using Traits = QpModelMemberOf<decltype(Member)>;
    using Base = typename QpModelStorage<typename Traits::Type>::Base;
    Base* storage = &(static_cast<typename Traits::Class&>(object).*Member);
    return storage;
}

template <auto Member>
constexpr QpModelProperty qpProperty(const char* name, const char* keyPath) {
    using Storage = QpModelStorage<typename QpModelMemberOf<decltype(Member)>::Type>;
    QpModelProperty row;
    row.name = name;
    row.keyPath = keyPath;
    row.kind = Storage::kind;
    if constexpr (Storage::kind == QpModelKind::Model || Storage::kind == QpModelKind::ModelList)
        row.nestedClass = &Storage::nested;
    row.member = &qpModelMemberAccess<Member>;
    return row;
}

template <auto Member>
constexpr QpModelProperty qpProperty(const char* name) {
    return qpProperty<Member>(name, name);
}

template <auto Member>
constexpr QpModelProperty qpUnlisted(const char* name) {
    return qpProperty<Member>(name, nullptr);
}
