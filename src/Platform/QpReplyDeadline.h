#pragma once
#include <QtGlobal>

class QNetworkReply;

// One overall deadline for a network reply, counted from when it is set: a reply that has not ended
// by then is aborted, however much of it trickled in meanwhile, and reads as timed out. The clock's
// timer (not the network stack's idle timeout, which each byte restarts) marks it, so it follows
// QpClock and is told apart from a cancel.
namespace QpReplyDeadline {

void start(QNetworkReply* reply, qint64 ms);
// The same, counted from when the reply's transfer starts (it opens a connection, or sends on one
// kept open): a request queued behind others for a free connection spends none of it waiting.
void startWhenSent(QNetworkReply* reply, qint64 ms);
// Whether the reply was ended by its deadline.
bool hasPassed(const QNetworkReply* reply);

}  // namespace QpReplyDeadline
