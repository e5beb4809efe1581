#pragma once
#include <QMetaType>
#include "QpHandBack.h"

class QpModelCityItem;

// Told the city the user chose in the city selection; the selection is already stored when this
// is called. The chooser does not own its delegate; it is given it as a QpCityChooseReceiver (`receiver`).
class QpCityChooseDelegate {
public:
    virtual ~QpCityChooseDelegate() = default;
    virtual void chooseCity(const QpModelCityItem& city) = 0;
};

using QpCityChooseReceiver = QpHandBack<QpCityChooseDelegate>;
Q_DECLARE_METATYPE(QpCityChooseReceiver)
