/*
 * Shows the account security screen: a password row, a gesture-lock switch and, while a pattern is
 * stored, a row to change the pattern. viewDidLoad makes the table, and each appearance rebuilds
 * the rows through dataHandle. layoutedCell wires the switch to switchAction, and row taps are
 * dispatched by title. Every action builds its dialog with passwordDialog, registers a close block
 * with handlePopCloseBlock and only then calls showDialog. The close block finds the fields again
 * through their object names, which fieldText looks up.
 */
#include "QpMineSecureViewController.h"
#include "QpApiUser.h"
#include "QpBorderIBnspectable.h"
#include "QpClock.h"
#include "QpFormTable.h"
#include "QpFormValue.h"
#include "QpGesturePatternStore.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPalette.h"
#include "QpPop.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSession.h"
#include "QpSwitch.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpTextField.h"
#include "QpUtility.h"
#include "QpViewTag.h"
#include "QpWindow.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpMineSecureViewController, QpStoryboards::Mine);

namespace {
// Rows are found again by their title text, so building a row and matching a tap must both go
// through these functions to get the same localized string.
QString text(const QString& key) { return QpUtility::NSlocalizedStingKey(key); }
QString passwordTitle() { return text(u"修改登录密码"_s); }
QString switchTitle() { return text(u"手势密码"_s); }
QString gestureTitle() { return text(u"修改手势密码"_s); }

// Delay in milliseconds, so 100 is the tenth of a second the toasts wait.
constexpr int kToastDelayMs = 100;
// Fallback height for any field whose index has no entry in the heights list.
constexpr int kPlainFieldHeight = 35;

}  // namespace

QpMineSecureViewController::QpMineSecureViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::MineSecure.nameString());
}

void QpMineSecureViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_tableView = QpFormTable::make(this);
}

void QpMineSecureViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"账户安全"_s));
    dataHandle();
}

void QpMineSecureViewController::dataHandle() {
    // dataHandle can run before viewDidLoad has made the table, and then it does nothing.
    if (!m_tableView) return;
    // Without a signed-in user the table is emptied rather than showing lock rows.
    if (!QpSession::instance()->mineUser().has()) {
        QpFormTable::clear(m_tableView);
        return;
    }
    const bool locked = QpGesturePatternStore::instance().present();
    using QpFormTable::row;
    // The second section always holds the switch. The change-pattern row is added only while a
    // pattern is stored, so removing the pattern drops that row at the next rebuild.
    QList<QpFormValue> lockRows{row(7, QpFormValue::dictionary({{"title", switchTitle()}, {"vBool", locked}}))};
    if (locked) lockRows.append(row(0, QpFormValue::dictionary({{"title", gestureTitle()}, {"indicator", true}})));
    const QpFormValue first = QpFormTable::section({row(0, QpFormValue::dictionary({{"title", passwordTitle()}, {"indicator", true}}))});
    QpFormTable::show(m_tableView, this, {first, QpFormTable::section(lockRows)});
}

void QpMineSecureViewController::layoutedCell(QpTableView*, QpTableLayoutCell* cell, int, const QString& title,
                                              const QpIndexPath&) {
    // The engine calls this for every laid-out cell, and only the switch row is wired.
    if (title != switchTitle() || !cell || !cell->cSwitch()) return;
    // Rebuilds reuse cells, so without this disconnect each layout would add another connection
    // and one click would run switchAction several times.
    cell->cSwitch()->disconnect(this);
    connect(cell->cSwitch(), &QpSwitch::clicked, this, [this](bool on) { switchAction(on); });
}

void QpMineSecureViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    // Only the two tappable rows are handled. The switch row acts through its clicked signal
    // instead.
    const QString title = QpTableLayout::getCellTitleWithIndex(tableView, indexPath);
    if (title == passwordTitle()) changePassword();
    else if (title == gestureTitle()) changeGesture();
}

// A dialog's content: secure fields stacked 4 points apart inside 4 points of the box's edges.
QWidget* QpMineSecureViewController::passwordDialog(const QStringList& placeholders, const QList<int>& heights,
                                                    bool framed) {
    auto* content = new QWidget;
    content->setObjectName(u"securePasswordDialog"_s);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, QpPalette::kGapSmall, 0, QpPalette::kGapSmall);
    column->setSpacing(QpPalette::kGapSmall);
    // Outer margins plus the gaps between fields, with the field heights added in the loop. Taking
    // 4 for kGapSmall, three fields of 30, 35 and 35 give 8 + 8 + 100 = 116, and one field of 35
    // gives 8 + 0 + 35 = 43.
    int total = 2 * QpPalette::kGapSmall + QpPalette::kGapSmall * (int(placeholders.size()) - 1);
    for (int i = 0; i < placeholders.size(); ++i) {
        auto* field = new QpTextField(placeholders.at(i), content);
        // These names (passwordField0, passwordField1, …) are how showDialog and fieldText find
        // the fields again.
        field->setObjectName(u"passwordField%1"_s.arg(i));
        field->setEchoMode(QLineEdit::Password);
        field->setFixedHeight(heights.value(i, kPlainFieldHeight));
        // A framed field becomes a white box with a rounded hairline border. Otherwise the field
        // has a clear background.
        if (framed) {
            field->setGround(QpPalette::kWhite);
            setCornerRadius(field, qint64(QpPalette::kRadiusSmall));
            setBorderWidth(field, 1);
            setBorderColor(field, QpPalette::kHairline);
        } else {
            field->setGround(QpPalette::kClear);
        }
        column->addWidget(field);
        total += field->height();
    }
    // The content's fixed height is the sum computed above, which is the size the pop gets.
    content->setFixedHeight(total);
    return content;
}

void QpMineSecureViewController::showDialog(QWidget* content, const QString& title) {
    // A QPointer, so dialog() turns null once the content widget is destroyed.
    m_dialog = content;
    QWidget* parent = QpWindow::keyWindow();
    // Without a key window the dialog is parented to this screen's own window.
    if (!parent) parent = window();
    popType(content, 0, nullptr, parent, 1, 1.0, 2, 0, QpEdgeInsets(0, 20, 0, 20), QVariant(), title);
    // Focus goes to the first field only after the pop is shown.
    if (auto* first = content->findChild<QpTextField*>(u"passwordField0"_s)) first->setFocus();
}

QString QpMineSecureViewController::fieldText(QWidget* content, int index) const {
    // A null content, such as a guard whose widget is gone, reads as an empty string.
    auto* field = content ? content->findChild<QpTextField*>(u"passwordField%1"_s.arg(index)) : nullptr;
    return field ? field->text() : QString();
}

// A toast a tenth of a second later, dropped when the screen has gone by then.
void QpMineSecureViewController::toastLater(const QString& message) {
    QpDispatch::after(kToastDelayMs, this, [this, message] { toast(message); });
}

void QpMineSecureViewController::switchAction(bool on) {
    if (on) {
        // Turning the lock on asks for no password and goes straight to the pattern screen with
        // type 2.
        QpPushScreen(navigationController(), QpScreens::LoginGesture, {{u"type"_s, 2}});
        return;
    }
    // Turning the lock off needs the login password first.
    QWidget* content = passwordDialog({text(u"请输入登录密码"_s)}, {kPlainFieldHeight}, false);
    QPointer<QWidget> guard(content);
    handlePopCloseBlock(content, [this, guard](QWidget*, QWidget* button) {
        // Only a button tagged 1 counts as confirmation. Any other close, including a null button,
        // counts as a cancel and removes nothing.
        const bool confirmed = button && QpViewTag::tag(button) == 1;
        const QString typed = fieldText(guard, 0);
        // Compared untrimmed, whereas changePassword trims what was typed.
        if (confirmed && typed == QpUtility::getPassword()) {
            QpGesturePatternStore::instance().remove();
        } else if (confirmed) {
            toastLater(u"输入密码不正确"_s);
        }
        dataHandle();   // the switch shows the lock as it now stands
        return true;
    });
    showDialog(content, text(u"请输入登录密码"_s));
}

void QpMineSecureViewController::changePassword() {
    QWidget* content = passwordDialog({text(u"请输入原密码"_s), text(u"请输入密码"_s), text(u"请再次输入密码"_s)},
                                      {30, 35, 35}, true);
    QPointer<QWidget> guard(content);
    handlePopCloseBlock(content, [this, guard](QWidget*, QWidget* button) {
        // A cancel closes the dialog without any check.
        if (!button || QpViewTag::tag(button) != 1) return true;
        // Trimmed as the sign-in trims, so the new password is one that can be typed there.
        const QString old = QpTrimString(fieldText(guard, 0));
        const QString fresh = QpTrimString(fieldText(guard, 1));
        const QString again = QpTrimString(fieldText(guard, 2));
        // The checks run in order (old password, then empty fields, then the pair) and the first
        // failure toasts and returns false. For example, a correct old password with new "abc "
        // and repeat "abc" passes all three, because trimming makes the pair equal.
        if (old != QpUtility::getPassword()) {
            toastLater(u"输入密码不正确"_s);
            return false;
        }
        if (fresh.isEmpty() || again.isEmpty()) {
            toastLater(u"密码不能为空"_s);
            return false;
        }
        if (!QpIsValidPasswordPair(fresh, again)) {
            toastLater(u"两次密码不一致"_s);
            return false;
        }
        // Both passwords go to the server as MD5 hashes, never as the typed text.
        const QJsonObject body{{u"oldPassword"_s, QpUtility::md5(old)}, {u"password"_s, QpUtility::md5(fresh)}};
        // Once the server has taken the new password the phone keeps it too, also when the user has left.
        QpNetworking::instance()->POST(QpApiUser::kChangePassword, body,
            storing([fresh](QpBaseViewController*, const QpModelRef<QpModelPkgBase>&, const QpError& error,
                            const QpResponse& response) {
                // After an error or a handled response the stored password stays the old one.
                if (error || response.handled()) return;
                toast(u"修改成功"_s);
                QpUtility::setPassword(fresh);
            }));
        // True is returned as soon as the request is sent, before its answer arrives.
        return true;
    });
    showDialog(content, text(u"修改登录密码"_s));
}

void QpMineSecureViewController::changeGesture() {
    QWidget* content = passwordDialog({text(u"请输入登录密码"_s)}, {kPlainFieldHeight}, false);
    QPointer<QWidget> guard(content);
    handlePopCloseBlock(content, [this, guard](QWidget*, QWidget* button) {
        if (!button || QpViewTag::tag(button) != 1) return true;
        // The same untrimmed check as the switch. A match opens the pattern screen with type 3.
        if (fieldText(guard, 0) == QpUtility::getPassword())
            QpPushScreen(navigationController(), QpScreens::LoginGesture, {{u"type"_s, 3}});
        else
            toastLater(u"输入密码不正确"_s);
        // Unlike changePassword, this returns true even after a wrong password.
        return true;
    });
    showDialog(content, text(u"请输入登录密码"_s));
}
