/*
 * Routes every QpLog call into one spdlog logger. The logger's only sink is a distributing sink
 * that hands each line to the system-log and console sinks once initLogSetting() has added them,
 * and to an optional recorder. Every sink formats with LineFormatter, which goes through
 * QpLog::formatLine, so all destinations get the same text. The sink lists live in one lazily
 * built LogState whose mutex serialises changes. applySinks() rebuilds the whole list each time,
 * so adding the system sinks and swapping the recorder never drop each other.
 */
#include "QpLog.h"
#include "QpDataFile.h"
#include <spdlog/logger.h>
#include <spdlog/sinks/ansicolor_sink.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/syslog_sink.h>
#include <chrono>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {
// Verbose, and any value outside the four flags, maps to trace, the lowest level, so such messages
// are still logged.
spdlog::level::level_enum levelForFlag(int flag) {
    switch (flag) {
    case QpLog::Error: return spdlog::level::err;
    case QpLog::Warning: return spdlog::level::warn;
    case QpLog::Info: return spdlog::level::info;
    case QpLog::Debug: return spdlog::level::debug;
    default: return spdlog::level::trace;
    }
}

// This reverses levelForFlag. Critical, which levelForFlag never produces, folds into Error, and
// trace or off folds into Verbose.
int flagForLevel(spdlog::level::level_enum level) {
    switch (level) {
    case spdlog::level::critical:
    case spdlog::level::err: return QpLog::Error;
    case spdlog::level::warn: return QpLog::Warning;
    case spdlog::level::info: return QpLog::Info;
    case spdlog::level::debug: return QpLog::Debug;
    default: return QpLog::Verbose;
    }
}

QString lineOf(const spdlog::details::log_msg& msg) {
    // spdlog stamps the time when the line is logged. Converting that time to epoch milliseconds
    // keeps the millisecond field of the date format.
    const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(msg.time.time_since_epoch()).count();
    return QpLog::formatLine(flagForLevel(msg.level), QDateTime::fromMSecsSinceEpoch(ms),
                             QString::fromUtf8(msg.payload.data(), qsizetype(msg.payload.size())));
}

// Formats every line of a sink. It keeps no state, so one instance may serve several sinks and
// threads at once.
class LineFormatter final : public spdlog::formatter {
public:
    void format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest) override {
        const QByteArray bytes = lineOf(msg).toUtf8();
        // The console colours the whole line except its line end.
        msg.color_range_start = dest.size();
        dest.append(bytes.constData(), bytes.constData() + bytes.size());
        // For example, a 20-byte line ending in '\n' appended to an empty buffer is coloured over
        // bytes 0 to 19.
        msg.color_range_end = dest.size() - (bytes.endsWith('\n') ? 1 : 0);
    }
    // spdlog clones the formatter for each sink. A fresh instance is equivalent because the
    // formatter holds nothing.
    std::unique_ptr<spdlog::formatter> clone() const override { return std::make_unique<LineFormatter>(); }
};

// Hands each formatted line to the recorder.
class RecorderSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit RecorderSink(QpLog::Recorder recorder) : m_recorder(std::move(recorder)) {
        // The unlocked setter is enough here, because no other thread can reach the sink while it
        // is being constructed.
        set_formatter_(std::make_unique<LineFormatter>());
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t formatted;
        // base_sink calls sink_it_ with its mutex held, and the distributing sink holds its own
        // lock too. The recorder therefore runs inside both locks, one line at a time.
        formatter_->format(msg, formatted);
        m_recorder(flagForLevel(msg.level), QString::fromUtf8(formatted.data(), qsizetype(formatted.size())));
    }
    // Nothing is buffered here: each line has already been handed to the recorder.
    void flush_() override {}

private:
    QpLog::Recorder m_recorder;
};

struct LogState {
    std::mutex mutex;
    // The distributing sink is the logger's only sink. Later changes swap sinks inside it, so the
    // logger object itself is never replaced and log() can use it without the mutex.
    std::shared_ptr<spdlog::sinks::dist_sink_mt> sinks = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<spdlog::logger> logger;
    std::vector<spdlog::sink_ptr> systemSinks;
    spdlog::sink_ptr recorder;

    LogState() {
        // Both filters are set to trace so that every level passes through; each sink then sets
        // its own level.
        sinks->set_level(spdlog::level::trace);
        logger = std::make_shared<spdlog::logger>("QpLog", sinks);
        logger->set_level(spdlog::level::trace);
    }

    void applySinks() {
        // The recorder goes after the system sinks, so it receives each line after the system log
        // and the console.
        std::vector<spdlog::sink_ptr> all = systemSinks;
        if (recorder) all.push_back(recorder);
        sinks->set_sinks(std::move(all));
    }
};

// This is a function-local static, so it is built on first use from any thread, even when a line
// is logged before initLogSetting().
LogState& state() {
    static LogState s;
    return s;
}

// The data-folder writer lies in the layer below and cannot call this log: it reports through its hook,
// set here as the program loads.
[[maybe_unused]] const bool kDataFileReportsToLog = [] {
    QpDataFile::setReporter([](const QString& message) { QpLog::warn(message); });
    return true;
}();
}

void QpLog::initLogSetting() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A second call finds the sinks already in place and returns, so they are never added twice.
    if (!s.systemSinks.empty()) return;

    // The ident is empty, LOG_PID adds the process id, and the final true makes the sink use its
    // formatter.
    auto system = std::make_shared<spdlog::sinks::syslog_sink_mt>(std::string(), LOG_PID, LOG_USER, true);
    system->set_formatter(std::make_unique<LineFormatter>());
    system->set_level(spdlog::level::trace);

    // Colours are switched on whenever the console can show them.
    auto console = std::make_shared<spdlog::sinks::ansicolor_stderr_sink_mt>(spdlog::color_mode::automatic);
    console->set_formatter(std::make_unique<LineFormatter>());
    console->set_level(spdlog::level::trace);
    // Every level shares the on_white background. Each colour string is a foreground code followed
    // by that background code.
    const std::string onGray(console->on_white.data(), console->on_white.size());
    const auto colour = [&](spdlog::level::level_enum level, spdlog::string_view_t foreground) {
        console->set_color(level, std::string(foreground.data(), foreground.size()) + onGray);
    };
    colour(spdlog::level::debug, console->blue);
    colour(spdlog::level::warn, console->yellow);
    colour(spdlog::level::err, console->red);
    colour(spdlog::level::critical, console->red);
    colour(spdlog::level::trace, console->black);
    colour(spdlog::level::info, console->green);

    s.systemSinks = {system, console};
    s.applySinks();
}

void QpLog::log(int flag, const QString& message) {
    const QByteArray text = message.toUtf8();
    // The UTF-8 copy outlives the call, and this logger formats and writes synchronously inside
    // it.
    state().logger->log(levelForFlag(flag), spdlog::string_view_t(text.constData(), size_t(text.size())));
}

QString QpLog::formatLine(int flag, const QDateTime& time, const QString& message) {
    // For example, Warning with "low disk" on the 3rd at 14:05:09 and 7 ms gives "W 03
    // 14:05:09:007 | low disk\n".
    return u"%1 %2 | %3\n"_s.arg(levelLetter(flag), stringFromDate(time), message);
}

QString QpLog::levelLetter(int flag) {
    switch (flag) {
    case Error: return u"E"_s;
    case Warning: return u"W"_s;
    case Info: return u"I"_s;
    case Debug: return u"D"_s;
    default: return u"V"_s;
    }
}

QString QpLog::stringFromDate(const QDateTime& date) {
    // Only the day of the month is kept, with no month or year, and a colon rather than a point
    // comes before the milliseconds.
    return date.toLocalTime().toString(u"dd HH:mm:ss:zzz"_s);
}

void QpLog::setRecorder(Recorder recorder) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // An empty function clears the recorder, and each new recorder gets a new sink. applySinks()
    // swaps the list under the distributing sink's lock, so a line is never written while the list
    // is half changed.
    s.recorder = recorder ? std::make_shared<RecorderSink>(std::move(recorder)) : nullptr;
    s.applySinks();
}
