/*
 * Assembles a full application over a fake local server for scenario tests. Members build in
 * declaration order: the environment's sandbox comes first, so the stored address list and the
 * introduction flag land in its temporary defaults; the server then supplies the port, and the
 * delegate is created after the clients are repointed. The destructor undoes this in reverse,
 * detaching the delegate from networking and the window before it goes and dropping both client
 * instances so the next test starts fresh.
 */
#include "QpTestApp.h"
#include "FrameWorkViewController.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpNetworking.h"
#include "QpSetting.h"
#include "QpUserDefaults.h"
#include "QpWindow.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>

using namespace Qt::StringLiterals;

QpTestApp::QpTestApp() : m_env(true), m_server(std::make_unique<QpFakeServer>()) {
    // Both clients and the file server's addresses go to the fake server through a stored address list.
    QpUserDefaults::standard().setObject(QVariantMap{{"cdn-ver", 1}}, QpSetting::kStoredListKey);
    pointServersAt(m_server->port());
    m_delegate = std::make_unique<AppDelegate>();
    m_delegate->setWindow(m_env.window());
    QpNetworking::setStatusHook(m_delegate.get());
    // The installation has seen the home page's introduction; the home page's tests change that.
    QpUserDefaults::standard().setObject(true, u"isShowIntroduce"_s);
}

QpTestApp::~QpTestApp() {
    QpNetworking::setStatusHook(nullptr);
    // Dropping the root frame and flushing deferred deletions comes before the delegate is reset,
    // so the delegate outlives everything the window still held.
    if (m_env.window()) m_env.window()->setRootViewController(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_delegate.reset();
    m_server.reset();
    QpNetworking::resetInstance();
    QpNetworking::resetInstanceCDN();
}

void QpTestApp::pointServersAt(quint16 port) {
    QVariantMap list = QpUserDefaults::standard().objectForKey(QpSetting::kStoredListKey).toMap();
    for (const char* server : {"app", "file", "cdn"}) {
        list.insert(u"cdn-%1-url"_s.arg(QLatin1String(server)), u"127.0.0.1"_s);
        list.insert(u"cdn-%1-port"_s.arg(QLatin1String(server)), port);
        list.insert(u"cdn-%1-sslport"_s.arg(QLatin1String(server)), 0);
    }
    QpUserDefaults::standard().setObject(list, QpSetting::kStoredListKey);
    // Both instances are reset only after the list is stored, so the clients built next read the
    // new addresses.
    QpNetworking::resetInstance();
    QpNetworking::resetInstanceCDN();
}

quint16 QpTestApp::closedPort() {
    QTcpServer closed;
    // Port 0 means no listener could be opened; otherwise the port was free a moment ago, and
    // another process could take it before the test uses it.
    if (!closed.listen(QHostAddress::LocalHost)) return 0;
    const quint16 port = closed.serverPort();
    closed.close();
    return port;
}

FrameWorkViewController* QpTestApp::showFrame() {
    // The home tab's own requests get empty answers unless the test scripted them.
    for (const QString& path : {QpApiSystem::kGetCitys.path(), QpApiSystem::kGetMainPageInfo.path(),
                                QpApiUser::kGetSummaryReport.path()})
        if (!m_server->hasScript(path)) m_server->answerStatus(path, 200);
    auto* frame = new FrameWorkViewController;
    m_env.window()->setRootViewController(frame);
    return frame;
}

void QpTestApp::advance(qint64 ms) { QpTestEnvironment::advance(ms); }

bool QpTestApp::waitForRequests(int count, const QString& path) { return m_server->waitForRequests(count, 5000, path); }

bool QpTestApp::waitForIdle() {
    QDeadlineTimer deadline(5000);
    auto idle = [] {
        return QpNetworking::instance()->pendingRequests() == 0 && QpNetworking::instanceCDN()->pendingRequests() == 0;
    };
    while (!idle() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::processEvents();
    return idle();
}
