#pragma once
#include "AppDelegate.h"
#include "QpFakeServer.h"
#include "QpSession.h"
#include "QpTestEnvironment.h"
#include <memory>

class FrameWorkViewController;

// A whole application for scenario tests: a sandboxed environment with the manual clock, a fake
// server that both API clients talk to, the application delegate as the status hook, and (on
// demand) the root frame in the key window.
class QpTestApp {
public:
    QpTestApp();
    ~QpTestApp();

    QpTestEnvironment& env() { return m_env; }
    QpFakeServer& server() { return *m_server; }
    AppDelegate& delegate() { return *m_delegate; }
    // The session the delegate owns (the shared one while this application lives).
    QpSession& session() { return *m_delegate->session(); }

    // Points the stored address list's servers (application, file and content distribution) at
    // 127.0.0.1:<port>, keeping its other entries, and makes both API clients follow it.
    static void pointServersAt(quint16 port);
    // A port on 127.0.0.1 where nothing listens: a call to it is refused before anything is sent.
    static quint16 closedPort();

    // Builds the root frame as the window's root (its home page starts the first login).
    FrameWorkViewController* showFrame();
    // Moves the manual clock and lets network answers arrive until `requests` requests came in all.
    void advance(qint64 ms);
    bool waitForRequests(int count, const QString& path = {});
    // Runs the event loop until both API clients have no request in flight (false on time-out).
    bool waitForIdle();

private:
    QpTestEnvironment m_env;
    std::unique_ptr<QpFakeServer> m_server;
    std::unique_ptr<AppDelegate> m_delegate;
};
