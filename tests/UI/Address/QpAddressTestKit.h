#pragma once
// The application with its frame shown, for the address and pick-up screen tests: screens are pushed
// by their registered names onto the frame's stack and driven against the fake server.
#include "FrameWorkViewController.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpNavigationController.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QJsonArray>
#include <QtTest>
#include <memory>

namespace QpAddressTestKit {

inline std::unique_ptr<QpTestApp> start(FrameWorkViewController** frame) {
    auto app = std::make_unique<QpTestApp>();
    app->server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{QStringLiteral("updateFlag"), false}});
    app->server().answerStatus(QpApiUser::kGuestSignin.path(), 200,
                               {{QStringLiteral("token"), QStringLiteral("guest-1")},
                                {QStringLiteral("user"), QJsonObject{{QStringLiteral("userId"), 7}}}});
    app->server().answerStatus(QpApiSystem::kGetSystemCache.path(), 200);
    *frame = app->showFrame();
    app->advance(100);
    app->waitForRequests(2);
    app->waitForIdle();
    app->advance(600);   // the system cache, asked for half a second after the sign-in
    app->waitForIdle();
    app->server().clearRequests();
    return app;
}

// Pushes the screen (not animated) with its inputs and lets it load.
template <typename T>
T* push(FrameWorkViewController* frame, const QString& name, const QVariantMap& inputs = {}) {
    QpViewController* screen = QpScreenRegistry::instantiate(QStringLiteral("AddressStoryboard"), name);
    if (!inputs.isEmpty()) QpSetScreenInputs(screen, inputs);
    frame->getNavigationController()->pushViewController(screen, false);
    QCoreApplication::processEvents();
    return qobject_cast<T*>(screen);
}

// The window, for screenshots (with its toasts and alerts).
inline QWidget* screenshotRoot() { return QpWindow::keyWindow(); }

inline QpViewController* top(FrameWorkViewController* frame) {
    return frame->getNavigationController()->topViewController();
}

inline QJsonObject address(qint64 id, const QString& name, const QString& tag, bool isDefault, qint64 regionId = 4) {
    return {{QStringLiteral("addressId"), id},
            {QStringLiteral("regionId"), regionId},
            {QStringLiteral("userId"), 10001},
            {QStringLiteral("address"), QStringLiteral("漕溪北路398号汇智大厦12楼")},
            {QStringLiteral("regionFullName"), QStringLiteral("上海市徐汇区")},
            {QStringLiteral("fullName"), name},
            {QStringLiteral("phoneNo"), QStringLiteral("13800000000")},
            {QStringLiteral("postcode"), QStringLiteral("200030")},
            {QStringLiteral("tagName"), tag},
            {QStringLiteral("isDefault"), isDefault}};
}

}  // namespace QpAddressTestKit
