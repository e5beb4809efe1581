// The message store under a page of 10,000 pulled messages: saving them one at a time (each save opens
// and closes the database), saving them as one page, saving the same page again (every row already
// stored), and reading back the list, the unread count and the newest time stamp. Prints the time of
// each operation (the best of several runs for the fast ones).
#include "QpPaths.h"
#include "QpPersistence.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMessages = 10000;
// Saving one at a time is slow enough that a tenth of the page tells its cost per message.
constexpr int kSingleSaves = 1000;
constexpr int kRuns = 5;
const QString kUser = u"10001"_s;

// 9 of every 10 messages are the user's own, the others go to everybody; every 4th one is read.
QpModelList<QpModelPushMessage> page() {
    QpModelList<QpModelPushMessage> messages;
    for (int i = 0; i < kMessages; ++i) {
        QpModelRef<QpModelPushMessage> message;
        QpModelPushMessage& m = message.edit();
        m.messageId = QpNumber(qint64(1700000000000) + i);
        m.messageType = QpNumber(i % 3);
        m.messageTitle = QpText(u"订单已发货 %1"_s.arg(i));
        m.messageContentB64 = QpText(u"5oKo55qE6K6i5Y2V5bey5Y+R6LSn"_s);
        m.ctime = QpText(u"2026-12-12 10:00:00"_s);
        m.userId = QpText(i % 10 == 9 ? QString(u""_s) : kUser);
        m.ctimeLong = QpNumber(qint64(1765500000000) + i);
        m.isRead = i % 4 == 0;
        messages.append(message);
    }
    return messages;
}

double milliseconds(const std::function<void()>& work, int runs) {
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        best = run == 0 ? ms : std::min(best, ms);
    }
    return best;
}

void report(const char* operation, double ms) { std::printf("%-44s %10.1f ms\n", operation, ms); }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    QpPaths::setRoot(root.path());
    const QpModelList<QpModelPushMessage> messages = page();
    std::printf("%d messages, %d for the user and %d to everybody\n", kMessages, kMessages - kMessages / 10,
                kMessages / 10);

    {
        QpPersistence store{QString()};
        const double ms = milliseconds([&] {
            for (qsizetype i = 0; i < kSingleSaves; ++i) store.savePushNotification(messages.value(i));
        }, 1);
        report("save one at a time, 1,000 saves", ms);
        report("  projected for 10,000", ms * kMessages / kSingleSaves);
    }
    QFile::remove(QpPersistence::messageDatabasePath());

    QpPersistence store{QString()};
    int saved = 0;
    report("save a page of 10,000", milliseconds([&] {
               QFile::remove(QpPersistence::messageDatabasePath());
               saved = store.savePushNotifications(messages);
           }, kRuns));
    int again = -1;
    report("save the same page again (all stored)", milliseconds([&] { again = store.savePushNotifications(messages); }, kRuns));
    qsizetype listed = 0;
    report("list the user's messages", milliseconds([&] { listed = store.getPushNotifications(kUser).size(); }, kRuns));
    int unread = 0;
    report("unread count", milliseconds([&] { unread = store.getUnreadNotificationNum(kUser); }, kRuns));
    qint64 newest = 0;
    report("newest time stamp", milliseconds([&] { newest = store.getLaskNotificationTimestamp(kUser); }, kRuns));
    std::printf("saved %d, saved again %d, listed %lld, unread %d, newest %lld\n", saved, again, qint64(listed), unread,
                newest);
    return saved == kMessages && again == 0 && listed == kMessages ? 0 : 1;
}
