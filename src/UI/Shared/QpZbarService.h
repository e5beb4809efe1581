#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

#include "QpViewController.h"

// Starts the QR scanner screen on the current tab. The screen either routes what it reads itself
// (innerProcess) or hands the text to callBack.
class QpZbarService : public QObject {
    Q_OBJECT
public:
    // A new service whose delegate is the host; nothing is started yet. The caller owns it.
    static QpZbarService* initZbarService(QObject* host);

    QObject* delegate() const { return m_delegate; }
    // Receives the text in hand-back mode; looked up when the text arrives, so it may be set after startScan.
    std::function<void(const QString&)> callBack;
    std::function<void()> cancelBack;
    bool innerProcess() const { return m_innerProcess; }
    void setInnerProcess(bool inner) { m_innerProcess = inner; }

    // Pushes the scanner when a rear camera is available; otherwise tells the user there is none. A
    // scanner of this service that is still alive is used again: it takes the mode again and scans anew.
    void startScan();
    QpViewController* scanner() const { return m_scanner; }

private:
    void deliver(const QString& text);

    QPointer<QObject> m_delegate;
    QPointer<QpViewController> m_scanner;
    bool m_innerProcess = false;
};
