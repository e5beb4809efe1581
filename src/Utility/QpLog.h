#pragma once
#include <QDateTime>
#include <QString>
#include <functional>

// The application's logging: one logger with a system-log sink and a coloured console sink, both
// for all levels, each line formatted as "<letter> <dd HH:mm:ss:SSS> | <message>\n".
// Calls are safe from any thread; before initLogSetting() lines reach only a recorder.
class QpLog {
public:
    // Level flags.
    enum Flag { Error = 1, Warning = 2, Info = 4, Debug = 8, Verbose = 16 };

    // Adds the system-log and console sinks. Called once at launch, before any other set-up.
    static void initLogSetting();

    static void log(int flag, const QString& message);
    static void error(const QString& message) { log(Error, message); }
    static void warn(const QString& message) { log(Warning, message); }
    static void info(const QString& message) { log(Info, message); }
    static void debug(const QString& message) { log(Debug, message); }
    static void verbose(const QString& message) { log(Verbose, message); }

    // The line of one message: the level letter, the time and the text.
    static QString formatLine(int flag, const QDateTime& time, const QString& message);
    // "E", "W", "I", "D" for the four flags, "V" for any other value.
    static QString levelLetter(int flag);
    // "dd HH:mm:ss:SSS" in local time.
    static QString stringFromDate(const QDateTime& date);

    // Receives every formatted line (with its flag) besides the sinks; empty removes it.
    using Recorder = std::function<void(int flag, const QString& line)>;
    static void setRecorder(Recorder recorder);
};
