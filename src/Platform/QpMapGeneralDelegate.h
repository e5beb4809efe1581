#pragma once

// What the map package's manager reports about itself; every operation is optional.
class QpMapGeneralDelegate {
public:
    virtual ~QpMapGeneralDelegate() = default;
    virtual void onGetNetworkState(int error) {}
};
