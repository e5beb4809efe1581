/*
 * Shows the buyer form as a form table built from the signed-in account, plus a comment row whose
 * text lives in m_comments. The form engine calls back through footer, layoutedCellReuse and
 * chooseValue. The confirm footer starts submitModify, which validates, posts the profile update
 * and calls createOrder only after that update is accepted. m_submitting spans both requests, and
 * openResult picks the next screen from the created order.
 */
#include "QpProductApplyInfoViewController.h"
#include "QpTextField.h"
#include "QpApiOrder.h"
#include "QpApiUser.h"
#include "QpScreens.h"
#include "QpSelectedViewController.h"
#include "QpSession.h"
#include "QpCallSuccess.h"
#include "QpFormTable.h"
#include "QpLabel.h"
#include "QpModelMapper.h"
#include "QpMoney.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPage.h"
#include "QpOrderCreateBody.h"
#include "QpPalette.h"
#include "QpProfileUpdate.h"
#include "QpProductOrderCreateParams.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpTypedRequest.h"
#include "QpUserDefaults.h"
#include "QpUtility.h"
#include "QpViewTag.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpProductApplyInfoViewController, QpStoryboards::Product);

const QString QpProductApplyInfoViewController::kCommentsReuse = u"comments"_s;

namespace {

constexpr int kCommentsHeight = 80;
constexpr int kSubmitHeight = 53;
constexpr int kGenderMale = 2;
constexpr int kGenderFemale = 3;

// Every title goes through the localization lookup, and the helpers must give the same string at
// build and at read time, since submitModify finds rows by title.
QString text(const QString& key) { return QpUtility::NSlocalizedStingKey(key); }
QString nameTitle() { return text(u"真实姓名"_s); }
QString genderTitle() { return text(u"性别"_s); }
QString idTypeTitle() { return text(u"证件类型"_s); }
QString idNumTitle() { return text(u"证件号码"_s); }
QString phoneTitle() { return text(u"手机号码"_s); }
QString emailTitle() { return text(u"邮箱"_s); }

using QpFormTable::row;

// Builds a select row: names and ids are parallel lists, so the n-th name stands for the n-th id,
// and vId holds the account's current id as the preselected value.
QpFormValue selectRow(const QString& title, qint64 current, const QStringList& names, const QList<QpFormValue>& ids) {
    return row(8, QpFormValue::dictionary({{"title", title},
                                           {"detail", text(u"请选择"_s)},
                                           {"vId", current},
                                           {"vArrayValues", QpFormValue::list(names)},
                                           {"vArrayIds", QpFormValue::list(ids)}}));
}

// The comment row: a caption over a one-line field (tag 11) that the screen reads as it is edited.
class CommentsCell : public QpTableViewCell {
public:
    // Each comment cell is built with the shared reuse id, so the table can recycle it and hand it
    // back through layoutedCellReuse.
    CommentsCell() : QpTableViewCell(Style::Default, QpProductApplyInfoViewController::kCommentsReuse) {
        setSelectionStyle(SelectionStyle::None);
        auto* column = new QVBoxLayout(contentView());
        column->setContentsMargins(QpPalette::kMarginWide - 5, QpPalette::kHudMargin, QpPalette::kMarginWide - 5,
                                   QpPalette::kHudMargin);
        column->setSpacing(QpPalette::kGapSmall);
        QpLabel* caption = QpPage::label(contentView(), QpPalette::kFontCaption, QpPalette::kTextDark, QpPage::Plain);
        caption->setText(QpUtility::NSlocalizedStingKey(u"备注"_s));
        column->addWidget(caption);
        auto* comments = new QpTextField(QpUtility::NSlocalizedStingKey(u"选填，可说明您的其他申购需求"_s), contentView());
        field = comments;
        field->setObjectName(u"commentsField"_s);
        // The tag is how layoutedCellReuse finds the field again inside a recycled cell.
        QpViewTag::setTag(field, QpProductApplyInfoViewController::kCommentFieldTag);
        comments->setFontSize(QpPalette::kFontCaption);
        comments->setGround(QpPalette::kPageGrey);
        field->setTextMargins(QpPalette::kMargin, 0, QpPalette::kMargin, 0);
        column->addWidget(field, 1);
    }
    QLineEdit* field = nullptr;
};

// The profile's text values as the order creation reads them: an absent one leaves its key out.
}  // namespace

QpProductApplyInfoViewController::QpProductApplyInfoViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::ProductApplyInfo.nameString());
}

void QpProductApplyInfoViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    m_tableView = QpFormTable::make(this, this);
    // The factory is registered before tableLayout, because the comment row built there names this
    // reuse id.
    m_tableView->registerCell(kCommentsReuse, [] { return new CommentsCell; });
    tableLayout();
}

void QpProductApplyInfoViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"补充申购信息"_s));
}

void QpProductApplyInfoViewController::tableLayout() {
    // Does nothing before viewDidLoad has made the table.
    if (!m_tableView) return;
    QpSession* session = QpSession::instance();
    const QpModelUser& user = *session->mineUser();
    const QString fullName = QpSafeString(user.fullName.toString());
    // An employee account gets a different row kind for the name and sees its own name as the
    // detail; other accounts see an entry prompt.
    const bool employee = session->mineIsEmployee();
    QpFormValue name = QpFormValue::dictionary({{"title", nameTitle()}, {"vString", fullName}});
    name.setValue(u"detail"_s, employee ? fullName : u"请入输入真实姓名"_s);

    const QpFormValue first = QpFormTable::section({
        row(employee ? 1 : 2, name),
        selectRow(genderTitle(), user.gender, {u"男"_s, u"女"_s}, {kGenderMale, kGenderFemale}),
        selectRow(idTypeTitle(), user.idType, {u"未知"_s, u"身份证"_s, u"护照"_s}, {0, 1, 2}),
        row(2, QpFormValue::dictionary({{"title", idNumTitle()},
                                        {"detail", text(u"请输入证件号码"_s)},
                                        {"vString", QpSafeString(user.idNum.toString())}})),
        row(1, QpFormValue::dictionary({{"title", phoneTitle()}, {"detail", QpSafeString(user.phoneNo.toString())}})),
        row(2, QpFormValue::dictionary({{"title", emailTitle()},
                                        {"detail", text(u"请输入"_s)},
                                        {"vString", QpSafeString(user.email.toString())}})),
    });
    // The comment row carries the name but not its title: the values are read by title, a later
    // section first, and the name must come from the name row, not from a row that holds no value.
    const QpFormValue second =
        QpFormTable::section({row(kCommentsReuse, QpFormValue::dictionary({{"vString", fullName}}), kCommentsHeight)},
                             QpFormTable::confirmFooter(text(u"申请提交"_s), u"ic_btm_yellow"_s, kSubmitHeight));
    QpFormTable::show(m_tableView, this, {first, second});
}

// Wires the confirm footer to submitModify through the form engine's onConfirm, which is given the
// footer type.
void QpProductApplyInfoViewController::footer(QpTableView*, QpTableLayoutCell* footer, int type, const QString&, int) {
    QpFormTable::onConfirm(footer, type, this, [this] { submitModify(); });
}

void QpProductApplyInfoViewController::layoutedCellReuse(QpTableView*, QpTableViewCell* cell, const QString& reuse,
                                                         const QString&, const QpIndexPath&) {
    // Other reuse ids and missing cells are left to the engine.
    if (reuse != kCommentsReuse || !cell) return;
    auto* field = qobject_cast<QLineEdit*>(QpViewTag::viewWithTag(cell->contentView(), kCommentFieldTag));
    if (!field) return;
    // A recycled cell still holds the connection from its last use. Dropping every connection to
    // this screen first keeps one handler per field. The text is reset only when it differs, so
    // typing is not disturbed, and the handler is connected after that so restoring the text does
    // not echo back.
    field->disconnect(this);
    if (field->text() != m_comments) field->setText(m_comments);
    connect(field, &QLineEdit::textChanged, this, [this](const QString& typed) { m_comments = typed; });
}

void QpProductApplyInfoViewController::submitModify() {
    if (m_submitting || !m_tableView) return;   // one profile call and one order at a time
    // Values are read back by title, so each title here must match a row title built in
    // tableLayout.
    const QString fullName = QpTableLayout::getCellValueWithTitle(m_tableView, nameTitle()).toString();
    const QpFormValue gender = QpTableLayout::getCellValueWithTitle(m_tableView, genderTitle());
    const QpFormValue idType = QpTableLayout::getCellValueWithTitle(m_tableView, idTypeTitle());
    const QString idNum = QpTableLayout::getCellValueWithTitle(m_tableView, idNumTitle()).toString();
    const QString email = QpTableLayout::getCellValueWithTitle(m_tableView, emailTitle()).toString();

    // The checks stop at the first toast: gender must be one of the two ids the select row offers,
    // the document type any id but 0, and the number not blank. E.g. idType 1 with a blank number
    // toasts the number prompt.
    if (gender.toInteger() != kGenderMale && gender.toInteger() != kGenderFemale) {
        toast(u"请选择性别"_s);
        return;
    }
    if (idType.toInteger() == 0) {
        toast(u"请选择证件类型"_s);
        return;
    }
    if (QpIsBlank(idNum)) {
        toast(u"请输入证件号码"_s);
        return;
    }

    const QpModelUser& user = *QpSession::instance()->mineUser();
    // Fields start from the current account, so values the form does not hold are resent as they
    // are; the form's values then overwrite theirs and the head photo URL is sent blank.
    QpProfileUpdate::Fields fields = QpProfileUpdate::Fields::of(user);
    fields.email = email;
    fields.fullName = fullName;
    fields.gender = gender.toInteger();
    fields.idType = idType.toInteger();
    fields.idNum = idNum;
    fields.headPhotoUrl = u""_s;
    QJsonObject profile = QpProfileUpdate::body(user, fields);
    // An account without a phone sends an empty "phone" instead of leaving the key out.
    profile.insert(u"phone"_s, user.phoneNo.has() ? user.phoneNo.toString() : QString(u""_s));
    profile.insert(u"comments"_s, QpIsBlank(m_comments) ? QString(u""_s) : m_comments);
    // A copy of what was sent is kept, without the document number: it is not needed again and is
    // not to lie in a plain settings file.
    QJsonObject kept = profile;
    kept.remove(u"idNum"_s);
    QpUserDefaults& defaults = QpUserDefaults::standard();
    defaults.setObject(kept.toVariantMap(), u"QpProductApplyInfoViewController"_s);
    defaults.synchronize();

    // The flag is set before the request so a second confirm tap returns at the top until the
    // answers come back.
    m_submitting = true;
    QpNetworking::instance()->POST(QpApiUser::kUpdateUserInfo, profile,
        storing<QpProductApplyInfoViewController>([fields](QpProductApplyInfoViewController* screen,
                                                           const QpModelRef<QpModelPkgBase>&, const QpError& error,
                                                           const QpResponse& response) {
            // screen is null once the page has gone; an error or an already handled response ends
            // the flow, clearing the flag when the screen still exists.
            if (error || response.handled()) {
                if (screen) screen->m_submitting = false;
                return;
            }
            // The session's user follows the accepted update; the order is the screen's and goes with it.
            QpSession* session = QpSession::instance();
            // The session is updated from the captured fields even when the screen has gone, so
            // the account matches what the server accepted.
            session->setMineUser(QpProfileUpdate::applied(session->mineUser(), fields));
            if (screen) screen->createOrder();
        }));
}

QJsonObject QpProductApplyInfoViewController::getOrderCreteParams() const {
    // The account as the profile update has just left it.
    const QpSession* session = QpSession::instance();
    // Falls back to an empty user when there is no session; m_orderGroup must have been set by the
    // opener, since it is dereferenced.
    const QpModelUser& user = session ? *session->mineUser() : QpModelUser::emptyInstance();
    return QpOrderCreateBody::application(*m_orderGroup, user);
}

void QpProductApplyInfoViewController::createOrder() {
    // Already true when reached from submitModify; it is set again so a direct call also blocks
    // new taps.
    m_submitting = true;
    loadingShow();
    QpNetworking::instance()->POST(QpApiOrder::kCreateOrderFromOnline, getOrderCreteParams(),
        guarded([this](const QpModelRef<QpModelOrderGroupCreate>& order, const QpError& error, const QpResponse& response) {
            loadingHide();
            m_submitting = false;
            if (error || response.handled()) return;
            // Only an answer the server meant as success creates an order; any other status says why.
            if (!QpMoneyCallSucceeded(response, error)) {
                const QString why = QpTrimString(response.result->head->exception.toString());
                toast(why.isEmpty() ? u"申购提交失败，请稍后再试"_s : why);
                return;
            }
            openResult(order);
        }));
}

// A deposit of at least half a fen goes to the deposit payment; the rest ends on the result page.
void QpProductApplyInfoViewController::openResult(const QpModelRef<QpModelOrderGroupCreate>& order) {
    // The created order is handed to the deposit payment as its orderGroup property; the success
    // page is opened with no arguments.
    if (!order->order->bargain.money().isZero())
        QpPushScreen(navigationController(), QpScreens::NewNostandPay,
                     {{u"orderGroup"_s, QVariant::fromValue(order)}});
    else
        QpPushScreen(navigationController(), QpScreens::NostandProductCreateSuccess);
}

void QpProductApplyInfoViewController::chooseValue(QpTableView*, QpTableLayoutCell*, const QpFormChoice& choice) {
    // Hands the tapped row's choice to the single-choice screen.
    QpSelectedViewController::openChoice(choice);
}
