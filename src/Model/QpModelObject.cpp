/*
 * Implements the root model, whose class has an empty property table; equality and hashing are
 * handed to QpModelMapper, which compares and combines the property values.
 */
#include "QpModelObject.h"

#include "QpModelClass.h"
#include "QpModelMapper.h"

QpModelObject::~QpModelObject() = default;

const QpModelClass& QpModelObject::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelObject>("QpModelObject", QpModelKeyPaths::Own, {});
    return cls;
}

const QpModelObject& QpModelObject::emptyInstance() {
    // Built on the first call and then shared; nothing here changes it.
    static const QpModelObject instance;
    return instance;
}

const QpModelClass& QpModelObject::modelClass() const {
    return staticModelClass();
}

std::shared_ptr<QpModelObject> QpModelObject::clone() const {
    return std::make_shared<QpModelObject>(*this);
}

bool operator==(const QpModelObject& a, const QpModelObject& b) {
    return QpModelMapper::equals(a, b);
}

// The seed, 0 by default, is passed through unchanged to QpModelMapper::hash.
size_t qHash(const QpModelObject& model, size_t seed) {
    return QpModelMapper::hash(model, seed);
}
