#pragma once
// What the application-level tests share: the server paths of the start-up road and a recorder of
// the log lines written while it lives.
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpLog.h"
#include <QString>
#include <QStringList>
#include <algorithm>

namespace QpFrameWorkTestKit {

// Records every log line from its making to its end.
struct LogLines {
    QStringList lines;
    LogLines() {
        QpLog::setRecorder([this](int, const QString& line) { lines << line; });
    }
    ~LogLines() { QpLog::setRecorder({}); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    bool contains(const QString& text) const {
        return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(text); });
    }
};
// The paths of the sign-in and launch flows a server received, without the home page's own requests
// (its city list, content and message summary), which the home tab posts on its own once it loads.
inline QStringList flowPaths(const QStringList& paths) {
    QStringList out = paths;
    out.removeAll(QpApiSystem::kGetCitys.path());
    out.removeAll(QpApiSystem::kGetMainPageInfo.path());
    out.removeAll(QpApiUser::kGetSummaryReport.path());
    return out;
}
}  // namespace QpFrameWorkTestKit
