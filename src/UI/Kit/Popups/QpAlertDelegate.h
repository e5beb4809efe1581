#pragma once

// Told which button of a full-screen notice was pressed (by its view tag).
class QpAlertDelegate {
public:
    virtual ~QpAlertDelegate() = default;
    virtual void didClickBtnIndex(int index) {}
};
