#include "QpZbarService.h"
#include "QpAlertView.h"
#include "QpCaptureDevice.h"
#include "QpLog.h"
#include "QpNavigationController.h"
#include "QpScanReader.h"
#include "QpScreenLookup.h"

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
    const bool reused = m_scanner != nullptr;
    if (!reused) {
        m_scanner = QpMakeScreen(QpScreens::ZbarReader);
        if (!m_scanner) return;
    }
    if (auto* reader = dynamic_cast<QpScanReader*>(m_scanner.data())) {
        reader->setInnerProcess(m_innerProcess);
        reader->setQrUrlBlock([service = QPointer<QpZbarService>(this)](const QString& text) {
            if (service) service->deliver(text);
        });
        if (reused) reader->startScanning();
    } else {
        // A scanner screen that cannot take the mode and the closure would scan for nobody.
        QpLog::error(u"the registered scanner screen does not read for the scanner service"_s);
        return;
    }
    if (!nav->viewControllers().contains(m_scanner)) nav->pushViewController(m_scanner, true);
}
