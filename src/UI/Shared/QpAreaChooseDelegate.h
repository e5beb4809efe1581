#pragma once
#include <QMetaType>
#include <QString>
#include "QpHandBack.h"

// Told the region chosen in the region chooser: the text "province/city/district" and the
// district's region id as decimal text. The chooser pops itself afterwards and does not own its
// delegate. Backing out tells nothing. The chooser is given its receiver as a QpAreaChooseReceiver
// (`receiver`).
class AreaChooseDelegate {
public:
    virtual ~AreaChooseDelegate() = default;
    virtual void getArea(const QString& area, const QString& areaId) = 0;
};

using QpAreaChooseReceiver = QpHandBack<AreaChooseDelegate>;
Q_DECLARE_METATYPE(QpAreaChooseReceiver)
