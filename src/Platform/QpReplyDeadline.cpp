/*
 * Arms a per-reply timer that aborts the reply and tags it with a dynamic property if the reply
 * has not finished when the timer fires; hasPassed reads that tag back. startWhenSent waits until
 * the transfer begins before arming, and a second property makes sure the deadline is armed only
 * once.
 */
#include "QpReplyDeadline.h"
#include "QpClock.h"
#include <QNetworkReply>
#include <QPointer>

namespace {
constexpr char kTimedOutProperty[] = "qpTimedOut";
constexpr char kDeadlineSetProperty[] = "qpDeadlineSet";
}

namespace QpReplyDeadline {

void start(QNetworkReply* reply, qint64 ms) {
    auto* timer = new QpTimer(reply);
    const QPointer<QNetworkReply> guard(reply);
    QObject::connect(timer, &QpTimer::timeout, reply, [guard] {
        // A reply that was deleted, or that has already finished, is neither tagged nor aborted.
        if (!guard || guard->isFinished()) return;
        // The tag is set before abort, so code reacting to the abort already reads hasPassed as
        // true.
        guard->setProperty(kTimedOutProperty, true);
        guard->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, timer, &QpTimer::stop);
    timer->start(ms);
}

void startWhenSent(QNetworkReply* reply, qint64 ms) {
    const auto begin = [reply, ms] {
        if (reply->property(kDeadlineSetProperty).toBool()) return;   // a request sent again keeps its deadline
        reply->setProperty(kDeadlineSetProperty, true);
        start(reply, ms);
    };
    // Whichever of the two signals comes first arms the deadline, and the property makes the later
    // one do nothing.
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, reply, begin);
    QObject::connect(reply, &QNetworkReply::requestSent, reply, begin);
}

bool hasPassed(const QNetworkReply* reply) { return reply->property(kTimedOutProperty).toBool(); }

}  // namespace QpReplyDeadline
