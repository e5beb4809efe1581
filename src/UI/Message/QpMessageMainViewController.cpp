/*
 * Lists the user's pushed messages in one table and keeps it in step with the message store.
 * viewDidLoad builds the table and a pull-to-refresh header whose refresh runs netRequest; each
 * appearance starts that refresh, and so does every message notice until the screen goes.
 * netRequest hands the store's answer to load, which replaces m_datas, reloads the table and
 * switches between the clear-all button and the empty view. Deletions go through QpPersistence and
 * then pull the list anew rather than editing m_datas; only the read and expanded flags are
 * changed on the list's own entries.
 */
#include "QpMessageMainViewController.h"
#include "QpAlertView.h"
#include "QpButton.h"
#include "QpLabel.h"
#include "QpListTable.h"
#include "QpMessageMainTableViewCell.h"
#include "QpModelScalar.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpPersistence.h"
#include "QpListRefresh.h"
#include "QpRefreshNormalHeader.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSession.h"
#include "QpSessionUi.h"
#include "QpTableView.h"
#include "QpTableViewCellSweepAction.h"
#include "QpUtility.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpMessageMainViewController, QpStoryboards::Message);

namespace {
const QString kDeleteFailed = u"删除消息失败"_s;
// Width of the clear-all button; its height is the bar's.
constexpr int kEditWidth = 60;
}  // namespace

QpMessageMainViewController::QpMessageMainViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::MessageMain.nameString());
}

// The notice observer is dropped here as well as on disappearing, so a screen destroyed while
// shown leaves none behind.
QpMessageMainViewController::~QpMessageMainViewController() { removeObserver(); }

void QpMessageMainViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    // Every row uses this cell class at the fixed height; heightForRowAtIndexPath departs from it
    // only for expanded messages.
    m_table = QpListTable::fill(this, u"ibTableView"_s, this, this, [](QpTableView* table) {
        table->setRowHeight(QpMessageMainTableViewCell::kHeight);
        table->registerCell(QpMessageMainTableViewCell::kIdentifier, [] { return new QpMessageMainTableViewCell; });
    });

    // The header's refresh runs netRequest; load ends the refresh when the store answers.
    m_header = QpListRefresh::attach(m_table, this, [this] { netRequest(); });

    // The clear-all button in the bar, shown only while there are messages.
    m_edit = new QpButton(u"清空"_s);
    m_edit->setObjectName(u"ibEdit"_s);
    m_edit->setFontSize(QpPalette::kFontCaption);
    m_edit->setTitleColor(QpPalette::kTextDark);
    m_edit->setFixedSize(kEditWidth, QpPalette::kBarHeight);
    m_edit->hide();
    connect(m_edit, &QpButton::clicked, this, [this] { actionCleanAll(); });
}

void QpMessageMainViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(QpUtility::NSlocalizedStingKey(u"消息"_s)), QpNaviTitleStyle::Text, QpNaviBackItem(0),
                       QpNaviItems{QpNaviItemCode::Back}, QpNaviItems{QpNaviItem(m_edit)});
    // Until this appearance's first load, the button follows the list kept from the previous one.
    m_edit->setVisible(!m_datas.isEmpty());
    // Dropped first so that repeated appearances never leave a second observer registered.
    removeObserver();
    QPointer<QpMessageMainViewController> self(this);
    m_observer = QpNotificationCenter::defaultCenter().addObserverForName(QpMessageStore::kMessageNotification,
                                                                          [self](const QpNotification&) {
                                                                              // The QPointer makes a notice arriving after the
                                                                              // screen is gone do nothing; otherwise a notice
                                                                              // restarts the same refresh an appearance does.
                                                                              if (self && self->m_header)
                                                                                  self->m_header->beginRefreshing();
                                                                          });
    m_header->beginRefreshing();
}

void QpMessageMainViewController::viewWillDisappear(bool animated) {
    QpBaseViewController::viewWillDisappear(animated);
    removeObserver();
}

void QpMessageMainViewController::removeObserver() {
    // A token of 0 means no observer is registered; resetting it makes a second call a no-op.
    if (!m_observer) return;
    QpNotificationCenter::defaultCenter().removeObserver(m_observer);
    m_observer = 0;
}

void QpMessageMainViewController::netRequest() {
    // The store may call back after the screen is gone: the block holds it weakly.
    QPointer<QpMessageMainViewController> self(this);
    QpMessageStore::getMessagesFromDBUpdate(true, [self](const QpMessageStore::QpPushMessages& messages) {
        if (self) self->load(messages);
    });
}

void QpMessageMainViewController::load(const QpMessageStore::QpPushMessages& messages) {
    // The refresh is ended whether or not the list changed, before the rows are rebuilt.
    if (m_header) m_header->endRefreshing();
    m_datas = messages;
    m_table->reloadData();
    if (!m_datas.isEmpty()) {
        m_edit->show();
        clearListTypeView(m_table);
    } else {
        m_edit->hide();
        // An empty list shows the placeholder view instead of rows and hides the clear-all button.
        addListTypeView(m_table, 1, u"ic_unorder_gray"_s, u"暂无消息"_s, QString(), {});
    }
}

int QpMessageMainViewController::numberOfRowsInSection(QpTableView*, int) { return int(m_datas.size()); }

QpTableViewCell* QpMessageMainViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    auto* cell = static_cast<QpMessageMainTableViewCell*>(
        tableView->dequeueReusableCell(QpMessageMainTableViewCell::kIdentifier, indexPath));
    // A row outside the list gets the dequeued cell back as it is, unfilled.
    if (indexPath.row < 0 || indexPath.row >= m_datas.size()) return cell;
    cell->setMessage(*m_datas.at(indexPath.row));
    // Each row offers one swipe action, titled kDeleteTitle; the swipe callback below matches on
    // that title.
    setSweepTableview(cell, tableView, {}, {kDeleteTitle});
    return cell;
}

qreal QpMessageMainViewController::heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    // Folded rows, and rows outside the list, keep the fixed height without laying out any cell.
    if (indexPath.row < 0 || indexPath.row >= m_datas.size() || !m_datas.at(indexPath.row)->isExpend)
        return QpMessageMainTableViewCell::kHeight;
    // The body laid out on as many lines as it takes, in a cell of the row's width.
    QpMessageMainTableViewCell sizing;
    sizing.setMessage(*m_datas.at(indexPath.row));
    // A throwaway cell measures the body at the table's width; one point is added and the result
    // never goes under kMinExpandedHeight: a fitted 30 gives 31 and then 42, a fitted 80 gives 81.
    const qreal height = sizing.fittedHeight(tableView->width()) + 1;
    return qMax(height, QpMessageMainTableViewCell::kMinExpandedHeight);
}

void QpMessageMainViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= m_datas.size()) return;
    // The flags are changed on the list's own entry, which the next reload draws.
    QpModelRef<QpModelPushMessage>& message = m_datas[indexPath.row];
    // Only the first tap on an unread message writes to persistence; the visible cell's unread
    // mark is hidden at once rather than waiting for a reload.
    if (!message->isRead) {
        message.edit().isRead = true;
        QpPersistence::instance()->updatePushNotification(message);
        if (auto* cell = static_cast<QpMessageMainTableViewCell*>(tableView->cellForRowAtIndexPath(indexPath)))
            cell->ibUnRead()->hide();
    }
    // The type picks the action: 2 and 3 open the merchant or store whose id leads the decoded
    // message data, 5 starts the update check, and any other value folds the body open or shut.
    const qint64 type = message->messageType.toLongLong();
    // Evaluated only in the two branches that need an id.
    const auto target = [&message] {
        return QpModelScalar::leadingInteger(QpMessageMainTableViewCell::decoded(message->messageDataB64));
    };
    if (type == 2) {
        QpPushScreen(navigationController(), QpScreens::MerchantDetail, {{u"merchantId"_s, target()}});
    } else if (type == 3) {
        QpPushScreen(navigationController(), QpScreens::ShopDetail, {{u"storeId"_s, target()}});
    } else if (type == 5) {
        if (QpSessionUi* ui = QpSession::instance()->ui()) ui->checkUpdateAndService(false, {});
    } else {
        // The reload makes heightForRowAtIndexPath measure the row again for its new state.
        message.edit().isExpend = !message->isExpend;
        m_table->reloadData();
    }
}

void QpMessageMainViewController::tableView(QpTableView* tableView, QpTableViewCell* cell, int, const QString& title) {
    // Only the delete action is handled; a cell the table no longer places has no index path and
    // deletes nothing.
    if (title != kDeleteTitle) return;
    if (const auto indexPath = tableView->indexPathForCell(cell)) deleteMessageAtRow(indexPath->row);
}

void QpMessageMainViewController::deleteMessageAtRow(int row) {
    if (row < 0 || row >= m_datas.size()) return;
    // On failure a toast is shown and the list stays as it was; on success the row is not removed
    // here but disappears with the re-pulled list.
    QpModelRef<QpModelPushMessage> message = m_datas.at(row);
    if (!QpPersistence::instance()->deletePushNotification(message)) {
        toast(kDeleteFailed);
        return;
    }
    netRequest();
}

void QpMessageMainViewController::actionCleanAll() {
    QPointer<QpMessageMainViewController> self(this);
    QpAlertView::alert(QString(), u"确定要清空全部消息？"_s, u"取消"_s, {u"确定"_s})->show([self](int index) {
        // Index 1 is the confirm button; 0 is cancel.
        if (!self || index != 1) return;
        // In list order; the first failure ends the run, and what was deleted before it stays deleted.
        const QpMessageStore::QpPushMessages messages = self->m_datas;
        for (QpModelRef<QpModelPushMessage> message : messages) {
            if (!QpPersistence::instance()->deletePushNotification(message)) {
                self->toast(kDeleteFailed);
                return;
            }
        }
        self->netRequest();
    });
}
