#pragma once

// Told which share target of the share panel was tapped (0 or 1).
class QpActionSheetDelegate {
public:
    virtual ~QpActionSheetDelegate() = default;
    virtual void didClickOnImageIndex(int index) {}
};
