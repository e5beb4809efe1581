/*
 * Shows the signed-in user's identities so one can be chosen. Each appearance requests the
 * identity list. A successful answer replaces m_datas, and tableLayout turns it into a single
 * group section whose rows pair names with employee ids, with the session's current employee
 * preselected. A tap reads the group's selected id and signs in again under it. Only a stored
 * result sends the app to the home page.
 */
#include "QpMineSwichIdentityViewController.h"
#include "QpApiUser.h"
#include "QpScreens.h"
#include "QpSelectedViewController.h"
#include "QpPalette.h"
#include "QpSession.h"
#include "QpFormTable.h"
#include "QpFormValue.h"
#include "QpNetworking.h"
#include "QpScreenRegistry.h"
#include "QpTableLayout.h"
#include "QpTableView.h"
#include "QpUserSignin.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpMineSwichIdentityViewController, QpStoryboards::Mine);

namespace {
// The same string is both the navigation title and the group's title, which switchIdentity uses to
// read the selection.
const QString kTitle = u"切换身份"_s;
}

QpMineSwichIdentityViewController::QpMineSwichIdentityViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::MineSwichIdentity.nameString());
}

void QpMineSwichIdentityViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_tableView = QpFormTable::make(this, this);
}

void QpMineSwichIdentityViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(kTitle));
    requestList();
}

void QpMineSwichIdentityViewController::requestList() {
    // The callback hides the loading first, whether the request failed or succeeded.
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiUser::kGetUserList, QJsonObject(),
        guarded([this](const QpModelRef<QpModelIdentityList>& list, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            // The list is replaced only on success, so a failed request keeps the previous rows.
            m_datas = list;
            tableLayout();
        }));
}

void QpMineSwichIdentityViewController::tableLayout() {
    const QpModelRef<QpModelEmployee>& employee = QpSession::instance()->mineEmployee();
    QStringList values;
    QList<QpFormValue> ids;
    // The two lists are filled in step, so entry i of values and entry i of ids describe the same
    // identity. Each label is the full name over the company name, split by a newline.
    for (const auto& identity : m_datas->list) {
        values.append(identity.fullName.toString() + u'\n' + identity.companyFullName.toString());
        ids.append(QpFormValue(identity.employeeId.toLongLong()));
    }
    QpFormTable::show(m_tableView, this, {QpFormTable::groupSection(QpFormValue::dictionary({
        {"title", kTitle},
        {"vId", QpFormValue(employee ? employee->employeeId.toLongLong() : qint64(0))},
        {"vArrayValues", QpFormValue::list(values)},
        {"vArrayIds", QpFormValue::list(ids)},
    }))});
    // Each row shows a name over a company: two lines of text need a taller row than the engine's 42,
    // set on the rows the engine has made of the group.
    QpFormValue rows = QpTableLayout::contents(m_tableView).value(u"section"_s).at(0).value(u"cell"_s);
    for (qsizetype i = 0; i < rows.size(); ++i) rows.at(i).setValue(u"height"_s, QpPalette::kTwoLineRowHeight);
    // The heights are written into the engine's data, and reloadData applies them.
    m_tableView->reloadData();
}

void QpMineSwichIdentityViewController::didSelectRowAtIndexPath(QpTableView*, const QpIndexPath&) { switchIdentity(); }

void QpMineSwichIdentityViewController::switchIdentity() {
    // The id read is whatever is selected in the group at tap time.
    const qint64 employeeId = QpTableLayout::getCellGroupValueWithTitle(m_tableView, kTitle).toInteger();
    loadingShow();
    const bool sent = QpUserSignin::resignin(this, employeeId, [this](bool stored) {
        loadingHide();
        if (stored) QpSession::instance()->toHomePage();
    });
    // When resignin reports nothing sent, the loading is hidden here.
    if (!sent) loadingHide();
}

void QpMineSwichIdentityViewController::chooseValue(QpTableView*, QpTableLayoutCell*, const QpFormChoice& choice) {
    QpSelectedViewController::openChoice(choice);
}
