#pragma once
#include <QString>

// Told the region chosen in the region chooser: the text "province/city/district" and the
// district's region id as decimal text. The chooser pops itself afterwards and does not own its
// delegate. Backing out tells nothing.
class AreaChooseDelegate {
public:
    virtual ~AreaChooseDelegate() = default;
    virtual void getArea(const QString& area, const QString& areaId) = 0;
};
