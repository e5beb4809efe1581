/*
 * Answers device queries from Qt's system information and the kernel's uname(), with a
 * process-wide model text that replaces the product type until it is set back to a null string.
 */
#include "QpDeviceInfo.h"
#include <QSysInfo>
#include <sys/utsname.h>

namespace {
QString& modelOverride() {
    static QString model;
    return model;
}
}

QString QpDeviceInfo::model() {
    // Only a null override falls back to the product type: an empty but non-null string set
    // through setModel() is returned as it is.
    return modelOverride().isNull() ? QSysInfo::productType() : modelOverride();
}

void QpDeviceInfo::setModel(const QString& model) { modelOverride() = model; }

QString QpDeviceInfo::systemVersion() {
    const QString version = QSysInfo::productVersion();
    // Qt reports "unknown" when it cannot tell the version, and that text becomes an empty string
    // here.
    return version == QLatin1String("unknown") ? QString() : version;
}

QString QpDeviceInfo::machine() {
    struct utsname name {};
    if (::uname(&name) != 0) return {};
    return QString::fromUtf8(name.machine);
}
