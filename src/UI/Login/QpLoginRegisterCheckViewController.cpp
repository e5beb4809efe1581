/*
 * Registration form. buildForm registers the agreement cell, makes the code requester and lays out
 * two sections: the phone and code inputs under a submit footer, then the agreement row. The form
 * engine then calls back: layoutedCell hands the phone row's check control to the code requester,
 * footer wires the submit button to actionSignup, and layoutedCellReuse wires the agreement link.
 * actionSignup checks both values and posts the sign-up; when the answer holds a token it
 * remembers the sign-in and pushes the activation screen.
 */
#include "QpLoginRegisterCheckViewController.h"
#include "QpFormTable.h"
#include "QpApiUser.h"
#include "QpButton.h"
#include "QpLabel.h"
#include "QpLoginFormRows.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpUserSignin.h"
#include "QpUtility.h"
#include "QpVerifyCodeRequester.h"
#include <QHBoxLayout>

using namespace Qt::StringLiterals;
using namespace QpLoginFormRows;

QP_REGISTER_SCREEN(QpLoginRegisterCheckViewController, QpStoryboards::Login);

// One string serves as the cell's reuse id in its constructor, in its registration and in the
// check in layoutedCellReuse, so all three match.
const QString QpLoginRegisterCheckViewController::kAgreementReuse = u"agreement"_s;

namespace {
// The agreement row: a note and the link to the registration agreement.
class AgreementCell : public QpTableViewCell {
public:
    AgreementCell() : QpTableViewCell(Style::Default, QpLoginRegisterCheckViewController::kAgreementReuse) {
        setSelectionStyle(SelectionStyle::None);
        setBackgroundColor(QpPalette::kClear);
        auto* row = new QHBoxLayout(contentView());
        row->setContentsMargins(QpPalette::kMarginWide, 0, QpPalette::kMarginWide, 0);
        row->setSpacing(0);
        QpLabel* note = QpPage::label(contentView(), QpPalette::kFontSmall, QpPalette::kTextGrey, QpPage::Plain);
        note->setText(text(u"注册即表示您同意"_s));
        link = new QpButton(text(u"《用户注册协议》"_s), contentView());
        link->setObjectName(u"agreementLink"_s);
        link->setFontSize(QpPalette::kFontSmall);
        link->setTitleColor(QpPalette::kAccent);
        row->addWidget(note);
        row->addWidget(link);
        row->addStretch();
    }
    // Public so the controller can connect it each time the engine hands the cell over.
    QpButton* link = nullptr;
};
}  // namespace

QpLoginRegisterCheckViewController::QpLoginRegisterCheckViewController(QWidget* parent)
    : QpLoginFormViewController(QpScreens::LoginRegister.nameString(), u"用户注册"_s, parent) {}

void QpLoginRegisterCheckViewController::buildForm() {
    ibTableView()->registerCell(kAgreementReuse, [] { return new AgreementCell; });
    // The number is read from the phone row when a code is asked for, not when the requester is
    // made.
    makeCodeRequester(QpVerifyCodeKind::Register, [this] { return phone(); });
    setSections({QpFormTable::section({QpFormTable::phoneKeypad(input(5, u"手机号"_s, u"请填写手机号"_s)), input(2, u"验证码"_s, u"请输入手机收到的验证码"_s)},
                                      submit(u"注册"_s)),
                 QpFormTable::section({row(kAgreementReuse, QpFormValue::dictionary())})});
}

QString QpLoginRegisterCheckViewController::phone() const { return rowValue(u"手机号"_s).toString(); }

void QpLoginRegisterCheckViewController::layoutedCell(QpTableView*, QpTableLayoutCell* cell, int type, const QString&,
                                                      const QpIndexPath&) {
    // Type 5 is the phone row. codeRequester() is used unchecked, so buildForm's requester must
    // exist before any row is laid out.
    if (type == 5 && cell) codeRequester()->attach(cell->cCheck());
}

void QpLoginRegisterCheckViewController::footer(QpTableView*, QpTableLayoutCell* footer, int type, const QString&, int) {
    connectSubmit(footer, type, [this] { actionSignup(); });
}

void QpLoginRegisterCheckViewController::layoutedCellReuse(QpTableView*, QpTableViewCell* cell, const QString& reuse,
                                                           const QString&, const QpIndexPath&) {
    auto* agreement = dynamic_cast<AgreementCell*>(cell);
    if (reuse != kAgreementReuse || !agreement) return;
    // A reused cell keeps its earlier connection to this screen; dropping it first means one tap
    // pushes the agreement only once.
    agreement->link->disconnect(this);
    connect(agreement->link, &QpButton::clicked, this,
            [this] { QpPushScreen(navigationController(), QpScreens::LoginRegisterAgreement); });
}

void QpLoginRegisterCheckViewController::actionSignup() {
    endEditing();
    const QString number = phone();
    const QString code = rowValue(u"验证码"_s).toString();
    // The number is checked before the code, and only the first failing check shows its toast.
    if (!QpIsValidMobileNumber(number)) {
        toast(u"请输入正确手机号码"_s);
        return;
    }
    if (!QpIsValidVerifyCode(code)) {
        toast(u"请输入正确验证码"_s);
        return;
    }
    const QJsonObject body{
        {u"phoneNo"_s, number},
        {u"verifyCode"_s, code},
        {u"deviceId"_s, QpUtility::getDeviceId()},
        {u"deviceToken"_s, QpUtility::getDeviceToken()},
        {u"os"_s, QpUtility::getOS()},
        {u"type"_s, QpUtility::getDeviceType()},
        {u"osVersion"_s, QpUtility::getSystemVersion()},
        {u"mobileType"_s, QpUtility::getDeviceVersion()},
    };
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiUser::kSignup, body,
        guarded([this, number](const QpModelRef<QpModelSignup>& signup, const QpError& error, const QpResponse& response) {
            // Hidden first, on every answer, before the early returns.
            loadingHide();
            if (error || response.handled()) return;
            // An answer without a token is no session: nothing is stored and the screen stays.
            const QString token = signup ? signup->token.toString() : QString();
            if (token.isEmpty()) return;
            // The user id is left empty; only the token comes from the server.
            QpUserSignin::remember(number, number, QString(), token);   // until activation the password is the number
            // The server's proposed employee records go on as a QVariant under "similarEmployees",
            // next to the number as "username".
            QpPushScreen(navigationController(), QpScreens::LoginRegisterSetInfo,
                         {{u"username"_s, number}, {u"similarEmployees"_s, QVariant::fromValue(signup->similarEmployees)}});
        }));
}
