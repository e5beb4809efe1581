#pragma once
// The application with its root frame against the fake server, for the sign-up and password-reset
// screens: the form rows by title, typing, the code button and the submit button.
#include "FrameWorkViewController.h"
#include "QpAnimation.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpButton.h"
#include "QpNavigationController.h"
#include "QpScreenLookup.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QJsonDocument>
#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace QpLoginTestKit {

// With `holdGuestSignin` the silent guest sign-in stays unanswered until server().releaseHeld().
inline std::unique_ptr<QpTestApp> startApp(FrameWorkViewController** frame, bool holdGuestSignin = false) {
    auto app = std::make_unique<QpTestApp>();
    app->server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{QStringLiteral("updateFlag"), false}});
    const QJsonObject guest{{QStringLiteral("head"), QJsonObject{{QStringLiteral("status"), 200}}},
                            {QStringLiteral("body"), QJsonObject{{QStringLiteral("token"), QStringLiteral("guest-1")},
                                                                 {QStringLiteral("user"), QJsonObject{{QStringLiteral("userId"), 7}}}}}};
    QpScriptedAnswer answer;
    answer.body = QJsonDocument(guest).toJson(QJsonDocument::Compact);
    answer.hold = holdGuestSignin;
    app->server().script(QpApiUser::kGuestSignin.path(), answer);
    *frame = app->showFrame();
    app->advance(100);   // the home page's first login: the silent guest sign-in
    app->waitForRequests(2);
    if (holdGuestSignin) app->waitForRequests(1, QpApiUser::kGuestSignin.path());
    else app->waitForIdle();
    app->server().clearRequests();
    return app;
}

inline QpNavigationController* stack(FrameWorkViewController* frame) { return frame->getNavigationController(); }

inline QString topName(FrameWorkViewController* frame) {
    QpViewController* top = stack(frame)->topViewController();
    return top ? top->objectName() : QString();
}

// The form cell of the row with that title (the first one on screen).
inline QpTableLayoutCell* rowCell(QpTableView* table, const QString& title) {
    QpTableLayout* engine = QpTableLayout::of(table);
    if (!engine) return nullptr;
    for (int s = 0; s < engine->numberOfSectionsInTableView(table); ++s)
        for (int r = 0; r < engine->numberOfRowsInSection(table, s); ++r)
            if (QpTableLayout::getCellTitleWithIndex(table, {s, r}) == title)
                return qobject_cast<QpTableLayoutCell*>(table->cellForRowAtIndexPath({s, r}));
    return nullptr;
}

// Types into the input of the row: what was there is cleared first.
inline void type(QpTableView* table, const QString& title, const QString& text) {
    QpTableLayoutCell* cell = rowCell(table, title);
    QVERIFY2(cell && cell->cInput(), qPrintable(title));
    cell->cInput()->clear();
    QTest::keyClicks(cell->cInput(), text);
}

inline QpButton* submitButton(QpTableView* table, int section = 0) {
    auto* footer = qobject_cast<QpTableLayoutCell*>(table->footerViewForSection(section));
    return footer ? footer->cConfirm() : nullptr;
}

inline void tap(QWidget* widget) {
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

}  // namespace QpLoginTestKit
