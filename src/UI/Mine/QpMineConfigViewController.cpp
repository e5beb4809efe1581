/*
 * One profile-edit form, its kind chosen by m_configType, which must be set before viewDidLoad.
 * viewDidLoad makes the form table, registers the agreement cell, creates a code requester for the
 * two phone steps and builds the form. The form-table callbacks wire the code button, the confirm
 * footer and gender taps to submitModify, which dispatches by kind. The old-phone step replaces
 * itself with the new-phone step; the new-phone step updates the session user and the stored user
 * name; the other kinds post a profile update and apply the fields locally on success. Values are
 * read back by their localized row titles, so the titles in tableLayout and in value() calls must
 * match.
 */
#include "QpMineConfigViewController.h"
#include "QpApiUser.h"
#include "QpButton.h"
#include "QpFormTable.h"
#include "QpLabel.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpProfileUpdate.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSelectedViewController.h"
#include "QpSession.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpUtility.h"
#include "QpVerifyCodeRequester.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpMineConfigViewController, QpStoryboards::Mine);

const QString QpMineConfigViewController::kAgreementReuse = u"agreement"_s;

namespace {
constexpr int kSubmitHeight = 53;
constexpr int kAgreementHeight = 44;

// The localized text for a key.
QString text(const QString& key) { return QpUtility::NSlocalizedStingKey(key); }

// Confirm footer with the localized title, the yellow button image and a height of 53.
QpFormValue submit(const QString& title) {
    return QpFormTable::confirmFooter(text(title), u"ic_btm_yellow"_s, kSubmitHeight);
}

// The agreement row: a line of its own under the form, shown to users without an employee record.
class AgreementCell : public QpTableViewCell {
public:
    AgreementCell() : QpTableViewCell(Style::Default, QpMineConfigViewController::kAgreementReuse) {
        setSelectionStyle(SelectionStyle::None);
        auto* column = new QVBoxLayout(contentView());
        column->setContentsMargins(QpPalette::kMarginWide, 0, QpPalette::kMarginWide, 0);
        note = QpPage::label(contentView(), QpPalette::kFontSmall, QpPalette::kTextGrey, QpPage::Wraps, u"agreementNote"_s);
        note->setText(QpUtility::NSlocalizedStingKey(u"提交即表示您同意平台的用户服务协议"_s));
        column->addWidget(note);
    }
    QpLabel* note = nullptr;
};
}  // namespace

QpMineConfigViewController::QpMineConfigViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::MineConfig.nameString());
}

void QpMineConfigViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_tableView = QpFormTable::make(this, this);
    // Registered before tableLayout, whose agreement row uses this reuse identifier.
    m_tableView->registerCell(kAgreementReuse, [] { return new AgreementCell; });
    // The code of the phone steps: to the stored number (step 1) or to the number typed (step 2).
    if (m_configType == OldPhone)
        m_code = new QpVerifyCodeRequester(QpVerifyCodeKind::OldPhone, this,
                                           [] { return QpSafeString(QpUtility::getUserName()); });
    else if (m_configType == NewPhone)
        m_code = new QpVerifyCodeRequester(QpVerifyCodeKind::NewPhone, this, [this] { return value(u"手机号码"_s); });
    tableLayout();
}

void QpMineConfigViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(getTitle()));
}

QString QpMineConfigViewController::getTitle() const {
    switch (m_configType) {
    case OldPhone:
    case NewPhone: return text(u"修改手机号"_s);
    case Email: return text(u"修改邮箱"_s);
    case Gender: return text(u"修改性别"_s);
    case Document: return text(u"修改证件"_s);
    case FullName: return text(u"修改姓名"_s);
    // Any other kind gets the plain title.
    default: return u"修改"_s;
    }
}

void QpMineConfigViewController::tableLayout() {
    if (!m_tableView) return;
    using QpFormTable::row;
    QpSession* session = QpSession::instance();
    // The signed-in user's current values prefill the rows.
    const QpModelUser& user = *session->mineUser();
    QList<QpFormValue> sections;
    switch (m_configType) {
    case OldPhone:
    case NewPhone: {
        const bool old = m_configType == OldPhone;
        // The phone row is type 5, the one layoutedCell gives the code button. Step 1 shows the
        // stored number and cannot be edited; step 2 starts empty.
        QpFormValue phone = QpFormValue::dictionary({{"title", text(u"手机号码"_s)},
                                                     {"detail", old ? u"请输入手机号码"_s : u"请输入新手机号码"_s},
                                                     {"vString", old ? QpSafeString(QpUtility::getUserName()) : QString()}});
        if (old) phone.setValue(u"cDisable"_s, true);
        sections.append(QpFormTable::section(
            {QpFormTable::phoneKeypad(row(5, phone)),
             row(2, QpFormValue::dictionary({{"title", text(u"验证码"_s)}, {"detail", text(u"请输入手机收到的验证码"_s)}}))},
            submit(old ? u"下一步"_s : u"确定"_s)));
        break;
    }
    case Email:
        sections.append(QpFormTable::section(
            {row(1, QpFormValue::dictionary({{"title", text(u"邮箱"_s)}, {"detail", QpSafeString(user.email.toString())}})),
             row(2, QpFormValue::dictionary({{"title", text(u"新邮箱"_s)}, {"detail", text(u"请输入新邮箱地址"_s)}}))},
            submit(u"确定"_s)));
        break;
    case Gender:
        // The gender group maps 男 to id 2 and 女 to id 3, and starts on the user's current gender.
        sections.append(QpFormTable::groupSection(QpFormValue::dictionary({
            {"title", u"性别"_s},
            {"vArrayValues", QpFormValue::list(QStringList{u"男"_s, u"女"_s})},
            {"vArrayIds", QpFormValue::list({2, 3})},
            {"vId", user.gender},
        })));
        break;
    case Document:
        // The document type row offers ids 0, 1 and 2, with the user's current type selected.
        sections.append(QpFormTable::section(
            {row(8, QpFormValue::dictionary({{"title", text(u"证件类型"_s)},
                                             {"detail", u"请选择"_s},
                                             {"vId", user.idType},
                                             {"vArrayValues", QpFormValue::list(QStringList{u"未知"_s, u"身份证"_s, u"护照"_s})},
                                             {"vArrayIds", QpFormValue::list({0, 1, 2})}})),
             row(2, QpFormValue::dictionary({{"title", text(u"证件号码"_s)},
                                             {"detail", text(u"请输入证件号码"_s)},
                                             {"vString", QpSafeString(user.idNum.toString())}}))},
            submit(u"确定"_s)));
        break;
    case FullName:
        sections.append(QpFormTable::section(
            {row(1, QpFormValue::dictionary({{"title", text(u"真实姓名"_s)}, {"detail", QpSafeString(user.fullName.toString())}})),
             row(2, QpFormValue::dictionary({{"title", text(u"新姓名"_s)}, {"detail", text(u"请输入新姓名"_s)}}))},
            submit(u"确定"_s)));
        break;
    default:
        break;
    }
    // The agreement section is added only below a built form, never for Gender, and only for users
    // without an employee record.
    if (!sections.isEmpty() && m_configType != Gender && !session->mineIsEmployee())
        sections.append(QpFormTable::section({row(kAgreementReuse, QpFormValue::dictionary(), kAgreementHeight)}));
    QpFormTable::show(m_tableView, this, sections);
}

QString QpMineConfigViewController::value(const QString& title) const {
    // Takes the untranslated key and looks up the row by its localized title.
    return QpTableLayout::getCellValueWithTitle(m_tableView, text(title)).toString();
}

void QpMineConfigViewController::layoutedCell(QpTableView*, QpTableLayoutCell* cell, int type, const QString&,
                                              const QpIndexPath&) {
    // Only the phone row (type 5) carries the code button.
    if (type != 5 || !cell || !cell->cCheck() || !m_code) return;
    cell->cCheck()->setObjectName(u"codeButton"_s);
    m_code->attach(cell->cCheck());   // again whenever the row is laid out: the tap is wired once
}

void QpMineConfigViewController::footer(QpTableView*, QpTableLayoutCell* footer, int type, const QString&, int) {
    // Only a type 11 footer's button is named, but onConfirm is handed every footer.
    if (type == 11 && footer && footer->cConfirm()) footer->cConfirm()->setObjectName(u"submitButton"_s);
    QpFormTable::onConfirm(footer, type, this, [this] { submitModify(); });
}

// The agreement line shows for users without an employee record only.
void QpMineConfigViewController::layoutedCellReuse(QpTableView*, QpTableViewCell* cell, const QString& reuse,
                                                   const QString&, const QpIndexPath&) {
    // dynamic_cast yields null for any other cell kind, which is then skipped.
    auto* agreement = dynamic_cast<AgreementCell*>(cell);
    if (reuse != kAgreementReuse || !agreement || !agreement->note) return;
    agreement->note->setVisible(!QpSession::instance()->mineIsEmployee());
}

void QpMineConfigViewController::chooseValue(QpTableView*, QpTableLayoutCell*, const QpFormChoice& choice) {
    QpSelectedViewController::openChoice(choice);
}

void QpMineConfigViewController::didSelectRowAtIndexPath(QpTableView*, const QpIndexPath&) {
    // For Gender a tap submits at once; other kinds submit from the footer.
    if (m_configType == Gender) submitModify();   // the group has taken the tapped option already
}

void QpMineConfigViewController::submitModify() {
    switch (m_configType) {
    case OldPhone: verifyOldPhone(); break;
    case NewPhone: changePhone(); break;
    case Email:
    case Gender:
    case Document:
    case FullName: updateProfile(); break;
    default: break;
    }
}

void QpMineConfigViewController::verifyOldPhone() {
    const QString code = value(u"验证码"_s);
    // The code is validated before anything is sent, so a bad code shows a toast and no loading.
    if (!QpIsValidVerifyCode(code)) {
        toast(u"请输入正确的验证码"_s);
        return;
    }
    loadingShow();
    // The old number is the stored user name.
    const QJsonObject body{{u"oldPhoneNo"_s, QpSafeString(QpUtility::getUserName())}, {u"verifyCode"_s, code}};
    QpNetworking::instance()->POST(QpApiUser::kVerifyOldPhoneNo, body,
        guarded([this](const QpModelRef<QpModelPkgBase>&, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            // Step 2 takes this screen's place: the stack is taken first, since a popped screen goes.
            QpNavigationController* stack = QpSelectedTabStack(this);
            // The pop is not animated, so step 2, with configType NewPhone, appears in this
            // screen's place.
            if (QpNavigationController* nav = navigationController()) nav->popViewController(false);
            QpPushScreen(stack, QpScreens::MineConfig, {{u"configType"_s, int(NewPhone)}});
        }));
}

void QpMineConfigViewController::changePhone() {
    const QString phone = value(u"手机号码"_s);
    const QString code = value(u"验证码"_s);
    // The phone is checked before the code; only the first failure is shown.
    if (!QpIsValidMobileNumber(phone)) {
        toast(u"请输入正确手机号码"_s);
        return;
    }
    if (!QpIsValidVerifyCode(code)) {
        toast(u"请输入正确验证码"_s);
        return;
    }
    const QpModelRef<QpModelUser>& user = QpSession::instance()->mineUser();
    // fullName is sent empty when the user or their name is missing.
    const QJsonObject body{
        {u"verifyCode"_s, code},
        {u"oldPhoneNo"_s, QpSafeString(QpUtility::getUserName())},
        {u"newPhoneNo"_s, phone},
        {u"fullName"_s, user.has() && user->fullName.has() ? user->fullName.toString() : u""_s},
    };
    loadingShow();
    QpNetworking::instance()->POST(QpApiUser::kChangePhoneNo, body,
        storing([phone](QpBaseViewController* screen, const QpModelRef<QpModelPkgBase>&, const QpError& error,
                        const QpResponse& response) {
            // The screen may be gone by the time the answer arrives; the session and the stored
            // name are still updated then.
            if (screen) screen->loadingHide();
            if (error || response.handled()) return;
            toast(u"修改成功"_s);
            QpSession* session = QpSession::instance();
            QpModelRef<QpModelUser> user = session->mineUser();
            if (user.has()) {
                // The edited copy is written back through setMineUser.
                user.edit().phoneNo = QpText(phone);
                session->setMineUser(user);
            }
            QpUtility::setUserName(phone);   // the stored password stays
            if (QpNavigationController* nav = screen ? screen->navigationController() : nullptr)
                nav->popViewController(true);
        }));
}

void QpMineConfigViewController::updateProfile() {
    QpSession* session = QpSession::instance();
    const QpModelUser& user = *session->mineUser();
    // The fields start from the user's current values; only the edited kind's field is replaced
    // below.
    QpProfileUpdate::Fields fields = QpProfileUpdate::Fields::of(user);
    fields.fullName = user.fullName.has() ? user.fullName.toString() : u""_s;
    switch (m_configType) {
    case Email: fields.email = value(u"新邮箱"_s); break;
    case Gender:
        // The group's selected id, 2 or 3.
        fields.gender = QpTableLayout::getCellGroupValueWithTitle(m_tableView, u"性别"_s).toInteger();
        break;
    case Document:
        fields.idType = QpTableLayout::getCellValueWithTitle(m_tableView, text(u"证件类型"_s)).toInteger();
        fields.idNum = value(u"证件号码"_s);
        break;
    case FullName: fields.fullName = value(u"新姓名"_s); break;
    default: break;
    }
    // Email, document number and full name must not be blank; Gender always submits.
    if ((m_configType == Email && QpIsBlank(fields.email)) || (m_configType == Document && QpIsBlank(fields.idNum)) ||
        (m_configType == FullName && QpIsBlank(fields.fullName))) {
        toast(u"请输入内容"_s);
        return;
    }
    // The editor leaves the picture as it is: the address empty, the stored picture's id.
    fields.headPhotoUrl = u""_s;
    fields.headPhotoId = user.headPhotoId.has() ? user.headPhotoId.toString() : u""_s;
    loadingShow();
    // The body is built from the current user together with the edited fields.
    QpNetworking::instance()->POST(QpApiUser::kUpdateUserInfo, QpProfileUpdate::body(user, fields),
        storing([fields](QpBaseViewController* screen, const QpModelRef<QpModelPkgBase>&, const QpError& error,
                         const QpResponse& response) {
            if (screen) screen->loadingHide();
            if (error || response.handled()) return;
            toast(u"修改成功"_s);
            QpSession* session = QpSession::instance();
            // On success the same captured fields are applied to the session user, so the local
            // copy matches what was sent.
            session->setMineUser(QpProfileUpdate::applied(session->mineUser(), fields));
            if (QpNavigationController* nav = screen ? screen->navigationController() : nullptr)
                nav->popViewController(true);
        }));
}
