// The link between a model class and its class description: derive a model as
//     class QpModelX : public QpModelDerived<QpModelX, QpModelBase> { ... };
// and declare `static const QpModelClass& staticModelClass();` in it (defined with its table in the .cpp).
#pragma once

#include "QpModelObject.h"

template <class Derived, class Base>
class QpModelDerived : public Base {
public:
    using ModelBase = Base;

    const QpModelClass& modelClass() const override { return Derived::staticModelClass(); }

    std::shared_ptr<QpModelObject> clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }

    // The instance that reading through an absent nested model of this class gives: all values unset.
    static const Derived& emptyInstance() {
        static const Derived instance;
        return instance;
    }
};
