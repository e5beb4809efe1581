#pragma once
#include <QString>

// What the device tells about itself: its model text, the operating-system version and the
// hardware model identifier. Tests may replace the model text.
class QpDeviceInfo {
public:
    static QString model();              // e.g. "iPad" on a tablet; the host's product type here
    static void setModel(const QString& model);   // null: back to the host's own value
    static QString systemVersion();      // empty when unknown
    static QString machine();            // the machine field of the kernel's system name
};
