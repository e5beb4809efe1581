/*
 * Checks the log line QpLog builds and where it goes. formatLine joins a level letter, the local
 * time from stringFromDate, a bar and the message; log and the short forms hand the finished line
 * and the flag to a recorder installed with setRecorder. Each test installs its own recorder and
 * cleanup clears it afterwards, and initLogSetting may run twice without doubling the output.
 */
#include "QpLog.h"
#include <QtTest>

using namespace Qt::StringLiterals;

// The log line: level letter, time "dd HH:mm:ss:SSS", a bar and the message.
class TestLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The recorders capture a test's local lists by reference, so clearing keeps a later test's
    // logging from reaching them.
    void cleanup() { QpLog::setRecorder({}); }
    void lineFormat_data();
    void lineFormat();
    void timeText();
    void linesThroughTheLogger_data();
    void linesThroughTheLogger();
    void setUpKeepsLogging();
};

void TestLog::lineFormat_data() {
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("line");
    const QString at = u"05 14:03:09:120"_s;
    QTest::newRow("error") << 1 << u"x"_s << u"E 05 14:03:09:120 | x\n"_s;
    QTest::newRow("warning") << 2 << u"disk low"_s << u"W " + at + u" | disk low\n";
    QTest::newRow("info") << 4 << u"城市: 上海"_s << u"I " + at + u" | 城市: 上海\n";
    QTest::newRow("debug") << 8 << u"d"_s << u"D " + at + u" | d\n";
    QTest::newRow("verbose") << 16 << u"v"_s << u"V " + at + u" | v\n";
    // Only the single flags 1, 2, 4, 8 and 16 get their own letters; 0, 32 and the combination 3
    // all fall back to V.
    QTest::newRow("unknown flag") << 32 << u"u"_s << u"V " + at + u" | u\n";
    QTest::newRow("zero flag") << 0 << u"z"_s << u"V " + at + u" | z\n";
    QTest::newRow("combined flags") << 3 << u"c"_s << u"V " + at + u" | c\n";
    // The message is copied as is, with no placeholder filling.
    QTest::newRow("placeholders kept") << 4 << u"%1 %2 100%"_s << u"I " + at + u" | %1 %2 100%\n";
    // An empty message still ends in the bar, a space and the newline.
    QTest::newRow("empty message") << 1 << u""_s << u"E " + at + u" | \n";
}

void TestLog::lineFormat() {
    QFETCH(int, flag);
    QFETCH(QString, message);
    QFETCH(QString, line);
    // Day 5 at 14:03:09.120 shows as "05 14:03:09:120": the day of the month only, with
    // milliseconds after a colon.
    const QDateTime time(QDate(2016, 6, 5), QTime(14, 3, 9, 120), Qt::LocalTime);
    QCOMPARE(QpLog::formatLine(flag, time, message), line);
}

void TestLog::timeText() {
    QCOMPARE(QpLog::stringFromDate(QDateTime(QDate(2016, 12, 31), QTime(23, 59, 59, 999), Qt::LocalTime)),
             u"31 23:59:59:999"_s);
    // 7 ms is padded to "007".
    QCOMPARE(QpLog::stringFromDate(QDateTime(QDate(2016, 1, 1), QTime(0, 0, 0, 7), Qt::LocalTime)), u"01 00:00:00:007"_s);
    // A time in another zone is shown in the device's own.
    const QDateTime utc(QDate(2016, 1, 1), QTime(8, 0), Qt::UTC);
    // The expected text is built through toLocalTime, so the check holds in whatever zone the test
    // runs.
    QCOMPARE(QpLog::stringFromDate(utc), utc.toLocalTime().toString(u"dd HH:mm:ss:zzz"_s));
}

void TestLog::linesThroughTheLogger_data() {
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("letter");
    QTest::newRow("error") << int(QpLog::Error) << u"E"_s;
    QTest::newRow("warning") << int(QpLog::Warning) << u"W"_s;
    QTest::newRow("info") << int(QpLog::Info) << u"I"_s;
    QTest::newRow("debug") << int(QpLog::Debug) << u"D"_s;
    QTest::newRow("verbose") << int(QpLog::Verbose) << u"V"_s;
    // 64 is no level and gets V.
    QTest::newRow("other") << 64 << u"V"_s;
}

void TestLog::linesThroughTheLogger() {
    QFETCH(int, flag);
    QFETCH(QString, letter);
    QStringList lines;
    QList<int> flags;
    QpLog::setRecorder([&](int f, const QString& line) {
        flags.append(f);
        lines.append(line);
    });
    const QDateTime before = QDateTime::currentDateTime();
    QpLog::log(flag, u"mapping failed: 单价"_s);
    QCOMPARE(lines.size(), 1);
    // Whole-line shape: one level letter, day and time, the bar, the message and a single trailing
    // newline.
    const QRegularExpression shape(u"^([EWIDV]) (\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d\\d\\d) \\| mapping failed: 单价\n$"_s);
    const QRegularExpressionMatch match = shape.match(lines.first());
    QVERIFY2(match.hasMatch(), qPrintable(lines.first()));
    QCOMPARE(match.captured(1), letter);
    // Only the day is compared with the clock read before logging.
    QCOMPARE(match.captured(2).left(2), before.toString(u"dd"_s));
    // The recorder receives the flag that was passed, which maps back to the same letter.
    QCOMPARE(QpLog::levelLetter(flags.first()), letter);

    // The short forms reach the same place.
    lines.clear();
    QpLog::error(u"e"_s);
    QpLog::warn(u"w"_s);
    QpLog::info(u"i"_s);
    QpLog::debug(u"d"_s);
    QpLog::verbose(u"v"_s);
    QStringList letters;
    for (const QString& line : lines) letters.append(line.left(1));
    // Each short form records one line, in calling order E, W, I, D, V.
    QCOMPARE(letters, (QStringList{u"E"_s, u"W"_s, u"I"_s, u"D"_s, u"V"_s}));
}

void TestLog::setUpKeepsLogging() {
    QStringList lines;
    QpLog::setRecorder([&](int, const QString& line) { lines.append(line); });
    QpLog::initLogSetting();
    QpLog::initLogSetting();   // a second set-up adds no second pair of sinks
    QpLog::info(u"after set-up"_s);
    // Two set-ups still give one recorded line per message.
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().endsWith(u" | after set-up\n"_s));
    QpLog::setRecorder({});
    // With the recorder cleared nothing reaches the old list.
    QpLog::info(u"nobody records this"_s);
    QCOMPARE(lines.size(), 1);
}

QTEST_MAIN(TestLog)
#include "tst_log.moc"
