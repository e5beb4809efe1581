#include "QpZbarService.h"
#include "QpAlertView.h"
#include "QpCaptureDevice.h"
#include "QpNavigationController.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"

using namespace Qt::StringLiterals;

QpZbarService* QpZbarService::initZbarService(QObject* host) {
    auto* service = new QpZbarService;
    service->m_delegate = host;
    return service;
}

void QpZbarService::deliver(const QString& text) {
    if (callBack) callBack(text);
}

void QpZbarService::startScan() {
    if (!QpCaptureDevice::isCameraSourceAvailable() || !QpCaptureDevice::isRearCameraAvailable()) {
        QpAlertView::alert(u"提示"_s, u"没有摄像头或摄像头不可用"_s, QString(),
                           {u"确定"_s})
            ->show();
        return;
    }
    QpNavigationController* nav = QpSelectedTabStack(nullptr);
    // The screen is made once, when it can be shown: without a stack it would never be shown nor freed.
    if (!nav) return;
    if (!m_scanner) {
        m_scanner = QpMakeScreen(QpScreens::ZbarReader);
        if (!m_scanner) return;
        m_scanner->setProperty("innerProcess", m_innerProcess);
        // The scanner reports a read code with its signal scanned(QString).
        if (m_scanner->metaObject()->indexOfSignal("scanned(QString)") >= 0)
            connect(m_scanner, SIGNAL(scanned(QString)), this, SLOT(deliver(QString)));
    }
    if (!nav->viewControllers().contains(m_scanner)) nav->pushViewController(m_scanner, true);
}
