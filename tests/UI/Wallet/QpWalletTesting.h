// What the wallet screen tests share: a navigation stack in the key window, opening a screen of the
// registry on it, letting the clock and the fake server settle, and reading the form tables.
#pragma once
#include "QpAnimation.h"
#include "QpBaseViewController.h"
#include "QpModelUser.h"
#include "QpNavigationController.h"
#include "QpPlaceholderViewController.h"
#include "QpScreenLookup.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenRegistry.h"
#include "QpSession.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpWindow.h"
#include <QtTest>

namespace QpWalletTesting {

// A stack whose root is a plain screen, with placeholders named `below` over it, as the window's root.
inline QpNavigationController* stackOf(QpTestApp& app, const QStringList& below = {}) {
    auto* nav = new QpNavigationController(new QpBaseViewController);
    app.env().window()->setRootViewController(nav);
    for (const QString& name : below) nav->pushViewController(new QpPlaceholderViewController(name), false);
    return nav;
}

// The signed-in user with this phone number.
inline void signIn(QpTestApp& app, const QString& phone, const QString& fullName = QStringLiteral("林晓雨")) {
    QpModelUser user;
    user.userId = 1001;
    user.phoneNo = QpText(phone);
    user.fullName = QpText(fullName);
    app.session().setMineUser(user);
}

// Lets the clock run past a push and waits for `count` requests to `path` in all and their answers.
inline void settle(QpTestApp& app, int count, const QString& path, qint64 ms = QpAnimation::kDefaultDurationMs + 50) {
    app.advance(ms);
    QVERIFY(app.waitForRequests(count, path));
    QVERIFY(app.waitForIdle());
    app.advance(0);
    QCoreApplication::processEvents();
}

// Pushes the screen `id` with its inputs and returns it as T.
template <class T>
T* push(QpNavigationController* nav, const QpScreenId& id, const QVariantMap& inputs = {}) {
    return qobject_cast<T*>(QpPushScreen(nav, id, inputs, false));
}

// Every row of a form table: the title and the data dictionary of each.
inline QpFormValue rowData(QpTableView* table, const QString& title) {
    const QpFormValue sections = QpTableLayout::contents(table).value(QStringLiteral("section"));
    for (qsizetype s = 0; s < sections.size(); ++s) {
        const QpFormValue cells = sections.at(s).value(QStringLiteral("cell"));
        for (qsizetype r = 0; r < cells.size(); ++r) {
            const QpFormValue data = cells.at(r).value(QStringLiteral("data"));
            if (data.value(QStringLiteral("title")).toString() == title) return data;
        }
    }
    return {};
}

inline QString detailOf(QpTableView* table, const QString& title) {
    return rowData(table, title).value(QStringLiteral("detail")).toString();
}

// The index path of the row with that title.
inline QpIndexPath pathOf(QpTableView* table, const QString& title) {
    QpTableLayout* engine = QpTableLayout::of(table);
    for (int s = 0; s < engine->numberOfSectionsInTableView(table); ++s)
        for (int r = 0; r < engine->numberOfRowsInSection(table, s); ++r)
            if (QpTableLayout::getCellTitleWithIndex(table, {s, r}) == title) return {s, r};
    return {-1, -1};
}

// Types `text` into the input row with that title, as the user would.
inline void type(QpTableView* table, const QString& title, const QString& text) {
    QpTableLayout::setCellWithTitle(table, title, text);
    // A text-view row keeps what is typed in its data like the input rows.
    if (QpTableLayout::getCellValueWithTitle(table, title).toString() != text.trimmed())
        rowData(table, title).setValue(QStringLiteral("vString"), text);
}

// The top screen's objectName.
inline QString topName(QpNavigationController* nav) {
    QpViewController* top = nav->topViewController();
    return top ? top->objectName() : QString();
}

}  // namespace QpWalletTesting
