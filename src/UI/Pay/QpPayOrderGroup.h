#pragma once
#include "QpModelOrderGroup.h"
#include "QpModelOrderGroupCreate.h"
#include "QpModelRef.h"

#include <QVariant>

// The order a payment screen is opened with: the creation answer (QpModelRef<QpModelOrderGroupCreate>)
// or an order detail's group (QpModelRef<QpModelOrderGroup>), handed in a QVariant. The screen reads it
// through the shared base and gives back the value as it was handed.
inline QpModelRef<QpModelOrderGroupBase> QpPayOrderGroupOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QpModelRef<QpModelOrderGroupCreate>>())
        return value.value<QpModelRef<QpModelOrderGroupCreate>>();
    if (value.metaType() == QMetaType::fromType<QpModelRef<QpModelOrderGroup>>())
        return value.value<QpModelRef<QpModelOrderGroup>>();
    return value.value<QpModelRef<QpModelOrderGroupBase>>();
}
