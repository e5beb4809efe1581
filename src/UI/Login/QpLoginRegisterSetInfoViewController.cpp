/*
 * Activation form shown after sign-up. buildForm lays out either a company choice over the
 * proposed employee records with a name row, or a plain name input; then come two password inputs,
 * a submit footer and a red header. The form engine calls back to fill the header's number, wire
 * the submit button, open a choice and copy a chosen record into the company and name rows.
 * actionActivate checks the rows and posts the activation. When the answer holds a user, it stores
 * the sign-in, fills the session, goes home and later opens the gesture screen to set a pattern.
 */
#include "QpLoginRegisterSetInfoViewController.h"
#include "QpFormTable.h"
#include "QpApiUser.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpLabel.h"
#include "QpLoginFormRows.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpSelectedViewController.h"
#include "QpSession.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpUserSignin.h"
#include "QpUtility.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace QpLoginFormRows;

QP_REGISTER_SCREEN(QpLoginRegisterSetInfoViewController, QpStoryboards::Login);

// Used both as the header's reuse id and as its object name.
const QString QpLoginRegisterSetInfoViewController::kHeaderReuse = u"header"_s;

namespace {
// The titles come from text() here, so the rows built with them and the comparison in changeCell
// use the same string.
QString companyTitle() { return text(u"公司"_s); }
QString nameTitle() { return text(u"姓名"_s); }

// The head of the form on the brand's red: what the screen is for and the number being activated.
class Header : public QWidget {
public:
    Header() {
        setObjectName(QpLoginRegisterSetInfoViewController::kHeaderReuse);
        QpPalette::fillBackground(this, QpPalette::kBrandRed);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(QpPalette::kMarginWide, QpPalette::kMarginWide, QpPalette::kMarginWide,
                                   QpPalette::kMarginWide);
        column->setSpacing(QpPalette::kMargin);
        // The stretch keeps the title and number at the bottom of the red band.
        column->addStretch();
        QpLabel* title = QpPage::label(this, QpPalette::kFontHeadline, QpPalette::kTextOnAccent, QpPage::Bold);
        title->setText(text(u"激活账户"_s));
        number = QpPage::label(this, QpPalette::kFontCaption, QpPalette::kTextOnAccent, QpPage::Plain);
        number->setObjectName(u"headerNumber"_s);
        column->addWidget(title);
        column->addWidget(number);
    }
    QpLabel* number = nullptr;
};
}  // namespace

QpLoginRegisterSetInfoViewController::QpLoginRegisterSetInfoViewController(QWidget* parent)
    : QpLoginFormViewController(QpScreens::LoginRegisterSetInfo.nameString(), QString(), parent) {}   // no bar title: the header says it

void QpLoginRegisterSetInfoViewController::buildForm() {
    ibTableView()->registerHeaderFooterView(kHeaderReuse, [] { return new Header; });
    QList<QpFormValue> rows;
    if (!m_similarEmployees.isEmpty()) {
        QStringList choices;
        QList<QpFormValue> ids;
        for (const QpmodelIdentity& record : m_similarEmployees) {
            // Each choice reads "fullName\ncompanyFullName", the form that changeCell splits.
            choices.append(record.fullName.toString() + u"\n"_s + record.companyFullName.toString());
            // ids runs parallel to choices: index i of both lists is the same record.
            ids.append(QpFormValue(record.employeeId.toLongLong()));
        }
        const QpmodelIdentity& first = m_similarEmployees.first();
        // The first record starts chosen: its id and company fill the row before any choice is
        // made.
        rows.append(row(8, QpFormValue::dictionary({{"title", companyTitle()},
                                                    {"vArrayValues", QpFormValue::list(choices)},
                                                    {"vArrayIds", QpFormValue::list(ids)},
                                                    {"vId", first.employeeId.toLongLong()},
                                                    {"vString", first.companyFullName.toString()}})));
        // changeCell rewrites this detail when another record is chosen.
        rows.append(row(1, QpFormValue::dictionary({{"title", nameTitle()}, {"detail", first.fullName.toString()}})));
    } else {
        QpFormValue name = input(2, u"姓名"_s, u"请输入姓名"_s);
        name.value(u"data"_s).setValue(u"vString"_s, u""_s);
        rows.append(name);
    }
    rows.append(input(3, u"密码"_s, u"请输入密码"_s));
    rows.append(input(3, u"确认密码"_s, u"请再次输入密码"_s));
    QpFormValue form = QpFormTable::section(rows, submit(u"确定"_s));
    // The header has height kHeaderHeight; its number label is filled in headerReuse when the
    // engine shows it.
    form.setValue(u"header"_s, row(kHeaderReuse, QpFormValue::dictionary(), kHeaderHeight));
    setSections({form});
}

void QpLoginRegisterSetInfoViewController::headerReuse(QpTableView*, QWidget* header, const QString& reuse,
                                                       const QString&, int) {
    auto* head = dynamic_cast<Header*>(header);
    if (reuse != kHeaderReuse || !head) return;
    head->number->setText(text(u"手机号"_s) + u"  "_s + QpTrimString(m_username));
}

void QpLoginRegisterSetInfoViewController::footer(QpTableView*, QpTableLayoutCell* footer, int type, const QString&, int) {
    connectSubmit(footer, type, [this] { actionActivate(); });
}

void QpLoginRegisterSetInfoViewController::chooseValue(QpTableView*, QpTableLayoutCell*, const QpFormChoice& choice) {
    QpSelectedViewController::openChoice(choice);
}

// A choice reads "name\ncompany": the company row shows the company, the name row the name.
void QpLoginRegisterSetInfoViewController::changeCell(QpTableView* tableView, QpTableLayoutCell*, int,
                                                      const QString& title, const QpFormValue& datas,
                                                      const QString& value) {
    if (title != companyTitle()) return;
    const QStringList parts = value.split(u'\n');
    // Only a value with exactly one newline is used. For "A\nB" the company row gets "B" and the
    // name row's detail gets "A", while "A\nB\nC" changes nothing.
    if (parts.size() != 2) return;
    QpFormValue(datas).setValue(u"vString"_s, parts.at(1));
    QpTableLayout::setCellValueWithTitle(tableView, nameTitle(), u"detail"_s, parts.at(0));
}

void QpLoginRegisterSetInfoViewController::actionActivate() {
    endEditing();
    const QString number = QpTrimString(m_username);
    // With no proposed records there is no company row, and 0 is sent.
    const qint64 employeeId = m_similarEmployees.isEmpty() ? 0 : rowValue(u"公司"_s).toInteger();
    const QString name = rowValue(u"姓名"_s).toString();
    const QString password = rowValue(u"密码"_s).toString();
    const QString confirmation = rowValue(u"确认密码"_s).toString();
    // Checked in the order name, empty passwords, then the pair; only the first failing check
    // shows its toast.
    if (name.isEmpty()) {
        toast(u"请输入姓名"_s);
        return;
    }
    if (password.isEmpty() || confirmation.isEmpty()) {
        toast(u"密码不能为空，请输入密码"_s);
        return;
    }
    if (!QpIsValidPasswordPair(password, confirmation)) {
        toast(u"两次密码不一致，请重新输入"_s);
        return;
    }
    const QJsonObject body{{u"phoneNo"_s, number},
                           {u"userFullName"_s, name},
                           {u"password"_s, QpUtility::md5(password)},
                           {u"employeeId"_s, double(employeeId)}};
    m_submission.POST(
        QpApiUser::kActivateUser, body,
        // The server has set the password once it answers: stored even when the user has left this screen.
        storing([number, password](QpBaseViewController*, const QpModelRef<QpModelActivateUser>& activated,
                                   const QpError& error, const QpResponse& response) {
            if (error || response.handled()) return;
            // An answer without a user activates nothing here: nothing is stored and the screen stays.
            if (!activated || !activated->user) return;
            // The user id now comes from the answer, and no token is stored.
            QpUserSignin::remember(number, password, activated->user->userId.toString(), QString());
            QpSession* session = QpSession::instance();
            // User and employee are put in the session before it goes home.
            session->setMineUser(activated->user);
            session->setMineEmployee(activated->employee);
            session->toHomePage();   // pops this screen, which is deleted: the delay hangs on the session
            QpDispatch::after(kGestureDelayMs, session, [] {
                // Type 2 opens the gesture screen in its set-new mode, on the stack of the
                // selected tab.
                QpPushScreen(QpSelectedTabStack(nullptr), QpScreens::LoginGesture, {{u"type"_s, 2}});
            });
        }));
}
