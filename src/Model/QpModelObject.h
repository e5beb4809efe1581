// The root of every model: the plain model of the mapping facility (request parameter objects and
// ErrorResponse derive from it directly; QpModelBase for everything else). A model class derives from
// QpModelDerived<Self, Base> and names its properties in one table (see QpModelClass.h).
//
// The root keeps no member functions beyond these few, so that property names never collide with them;
// the operations on models are the static functions of QpModelMapper.
#pragma once

#include <QtGlobal>
#include <memory>

class QpModelClass;

class QpModelObject {
public:
    QpModelObject() = default;
    QpModelObject(const QpModelObject&) = default;
    QpModelObject(QpModelObject&&) = default;
    QpModelObject& operator=(const QpModelObject&) = default;
    QpModelObject& operator=(QpModelObject&&) = default;
    virtual ~QpModelObject();

    static const QpModelClass& staticModelClass();
    static const QpModelObject& emptyInstance();

    // The exact class of this object.
    virtual const QpModelClass& modelClass() const;
    // A copy of this object with the same exact class.
    virtual std::shared_ptr<QpModelObject> clone() const;
};

// Equal when both are of exactly the same class and every property holds equal values.
bool operator==(const QpModelObject& a, const QpModelObject& b);
// The exclusive or of the hashes of the property values.
size_t qHash(const QpModelObject& model, size_t seed = 0);
