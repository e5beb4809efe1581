/*
 * Shows the settings screen as three sections of rows, with a sign-out footer under the last one.
 * The rows are built in viewDidLoad and again after the cache is cleared, not on every appearance.
 * Taps are dispatched by localized title: the two account rows require a login check, while the
 * others push a screen or start an action. The engine's footer callback wires and enables the
 * sign-out button, and signOut clears the stored credentials before logging out and popping the
 * screen.
 */
#include "QpMineSettingViewController.h"
#include "QpAlertView.h"
#include "QpButton.h"
#include "QpFormTable.h"
#include "QpFormValue.h"
#include "QpGesturePatternStore.h"
#include "QpNavigationController.h"
#include "QpPersistence.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSession.h"
#include "QpSessionUi.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpUtility.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpMineSettingViewController, QpStoryboards::Mine);

namespace {
// Height of the sign-out footer.
constexpr int kSignOutHeight = 53;

QString text(const QString& key) { return QpUtility::NSlocalizedStingKey(key); }

// Every row gets an icon and an indicator. Only a null value leaves vString out, so an empty but
// non-null string would still be set.
QpFormValue basicRow(const QString& title, const QString& image, const QString& value = QString()) {
    QpFormValue data = QpFormValue::dictionary({{"title", text(title)}, {"image", image}, {"indicator", true}});
    if (!value.isNull()) data.setValue(u"vString"_s, value);
    return QpFormValue::dictionary({{"reuse", 0}, {"data", data}});
}
}  // namespace

QpMineSettingViewController::QpMineSettingViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::MineSetting.nameString());
}

void QpMineSettingViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_tableView = QpFormTable::make(this);
    tableLayout();
}

void QpMineSettingViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"设置"_s));
}

void QpMineSettingViewController::tableLayout() {
    if (!m_tableView) return;
    const QpFormValue first = QpFormTable::section({
        basicRow(u"编辑个人资料"_s, u"ic_users_small"_s),
        basicRow(u"账户安全"_s, u"ic_zhaq"_s),
    });
    const QpFormValue second = QpFormTable::section({
        basicRow(u"清除缓存"_s, u"ic_deleteqchc"_s, u" (%1)"_s.arg(QpPersistence::instance()->getCacheSize())),
    });
    // The sign-out button is the third section's footer, not a row, so taps on it never reach
    // didSelectRowAtIndexPath.
    const QpFormValue third = QpFormTable::section(
        {
            basicRow(u"检查更新"_s, u"ic__setting_refresh"_s, u" (V%1)"_s.arg(QpUtility::getBundleVersion())),
            basicRow(u"关于我们"_s, u"ic_aboutus"_s),
            basicRow(u"意见反馈"_s, u"ic_suggestion"_s),
        },
        QpFormTable::confirmFooter(text(u"退出登录"_s), u"ic_btm_red"_s, kSignOutHeight));
    QpFormTable::show(m_tableView, this, {first, second, third});
}

void QpMineSettingViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    const QString title = QpTableLayout::getCellTitleWithIndex(tableView, indexPath);
    QpSession* session = QpSession::instance();
    if (title == text(u"编辑个人资料"_s)) {
        // checkLogined(true) gates both account rows, and a failed check pushes nothing.
        if (session->checkLogined(true)) QpPushScreen(navigationController(), QpScreens::MineUser);
    } else if (title == text(u"账户安全"_s)) {
        if (session->checkLogined(true)) QpPushScreen(navigationController(), QpScreens::MineSecure);
    } else if (title == text(u"清除缓存"_s)) {
        clearCache();
    } else if (title == text(u"检查更新"_s)) {
        // The update check runs only when the session has a UI object, and does nothing otherwise.
        if (QpSessionUi* ui = session->ui()) ui->checkUpdateAndService(false, {});
    } else if (title == text(u"关于我们"_s)) {
        QpPushScreen(navigationController(), QpScreens::MineAbout);
    } else if (title == text(u"意见反馈"_s)) {
        QpPushScreen(navigationController(), QpScreens::MineFeedback);
    }
}

void QpMineSettingViewController::clearCache() {
    // The alert's callback can run after this screen is gone, so it holds a QPointer.
    QPointer<QpMineSettingViewController> self(this);
    QpAlertView::alert(QString(), u"确认清空缓存?"_s, u"取消"_s, {u"确定"_s})->show([self](int index) {
        // Only index 1 clears the cache, and then the rows are rebuilt so the size shows the
        // cleared cache.
        if (!self || index != 1) return;
        QpPersistence::instance()->cleanCache();
        self->tableLayout();
    });
}

void QpMineSettingViewController::footer(QpTableView*, QpTableLayoutCell* footer, int type, const QString&, int) {
    // Only a footer of type 11 that has a confirm button is wired.
    if (type != 11 || !footer || !footer->cConfirm()) return;
    QpButton* button = footer->cConfirm();
    button->setObjectName(u"signOutButton"_s);
    // The enabled state is read each time the engine lays out the footer, so it shows the
    // session's guest flag as it was at that layout.
    button->setEnabled(!QpSession::instance()->mineIsGuest());
    // The footer is laid out again on each rebuild, so old connections are dropped first to keep
    // one signOut per click.
    button->disconnect(this);
    connect(button, &QpButton::clicked, this, [this] { signOut(); });
}

// No confirmation: the password, the pattern, the session (the next login step runs as a guest's),
// then the screen.
void QpMineSettingViewController::signOut() {
    QpUtility::setPassword(u""_s);
    QpGesturePatternStore::instance().remove();
    QpSession::instance()->logout(false, false);
    // The screen is popped only when it sits in a navigation controller.
    if (QpNavigationController* nav = navigationController()) nav->popViewController(true);
}
