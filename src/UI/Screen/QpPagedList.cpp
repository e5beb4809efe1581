#include "QpPagedList.h"
#include "QpBaseListTypeInfo.h"
#include "QpBaseViewController.h"
#include "QpClock.h"
#include "QpCollectionView.h"
#include "QpLabel.h"
#include "QpListRefresh.h"
#include "QpRefreshFooter.h"
#include "QpRefreshNormalHeader.h"
#include "QpTableView.h"

using namespace Qt::StringLiterals;

QJsonObject QpPageQuery::parameters(QJsonObject body) const {
    body.insert(u"startIdx"_s, startIdx);
    body.insert(u"pageSize"_s, pageSize);
    return body;
}

QpPagedListBase::Ticket::~Ticket() {
    // A request whose reply was dropped unanswered (its completion never ran) counts as failed, on a
    // turn of its own: the reply may go away deep inside the network client.
    if (answered || !list) return;
    QPointer<QpPagedListBase> target = list;
    const quint64 dropped = number;
    QpDispatch::async(target, [target, dropped] {
        if (target && target->takeAnswer(dropped)) target->applyFailure();
    });
}

QpPagedListBase::QpPagedListBase(QpBaseViewController* screen, QpScrollView* listView)
    : QObject(screen), m_screen(screen), m_listView(listView) {
    m_empty.image = u"ic_cafei_gg"_s;
    m_empty.msg = u"空空如也，再看看别的吧"_s;
    // The screen's widget destructor runs before its children go: from then on it shows nothing.
    if (screen) connect(screen, &QObject::destroyed, this, [this] { m_screenGone = true; });

    m_header = QpListRefresh::attach(listView, this, [this] { start(true); });
    QPointer<QpPagedListBase> self(this);
    m_footer = QpRefreshFooter::footerWithRefreshingBlock([self] {
        if (self) self->requestNextPage();
    });
    if (listView) m_footer->attachTo(listView);
    m_footer->setHidden(true);   // shown once a reload leaves rows in the list
}

QpPagedListBase::~QpPagedListBase() {
    // A list taken off a screen that stays gives back the indicator of its requests on their way.
    while (m_inFlight > 0) hideLoading();
    // Never attached (no list view): the header and footer are still ours.
    if (m_header && !m_header->parent()) delete m_header.data();
    if (m_footer && !m_footer->parent()) delete m_footer.data();
}

QWidget* QpPagedListBase::placeholderView() const {
    return m_placeholderView ? m_placeholderView.data() : static_cast<QWidget*>(m_listView.data());
}

QWidget* QpPagedListBase::emptyPlaceholderView() const {
    return m_emptyView ? m_emptyView.data() : placeholderView();
}

void QpPagedListBase::loadingData() {
    QpDispatch::after(kLoadingDataDelayMs, this, [this] { reload(); });
}

void QpPagedListBase::reload() {
    if (!m_header) return;   // the list view is gone
    if (!m_header->isRefreshing()) m_header->beginRefreshing();   // its block asks for the first page
    else if (m_latestOpen && m_latestIsFirst) start(true);        // outdoes the first page on its way
    // Otherwise the header's block is about to ask for it.
}

void QpPagedListBase::requestNextPage() {
    // While a first page is on its way the footer waits for it: its answer ends the footer's loading.
    if (m_latestOpen && m_latestIsFirst) return;
    start(false);
}

void QpPagedListBase::start(bool firstPage) {
    auto ticket = std::make_shared<Ticket>();
    ticket->list = this;
    ticket->number = ++m_latest;
    m_latestIsFirst = firstPage;
    m_latestOpen = true;
    ++m_inFlight;
    if (m_screen && !m_screenGone) m_screen->loadingShow();
    QpDispatch::after(m_requestDelayMs, this, [this, ticket, firstPage] {
        if (ticket->number != m_latest) {
            // A newer request came first: this one is not sent.
            ticket->answered = true;
            hideLoading();
            return;
        }
        send(QpPageQuery{firstPage ? 0 : nextStartIdx(), m_pageSize}, ticket);
    });
}

bool QpPagedListBase::takeAnswer(quint64 number) {
    hideLoading();
    if (number != m_latest) return false;   // an older request's answer: dropped
    m_latestOpen = false;
    if (m_header) m_header->endRefreshing();
    if (m_footer) m_footer->endRefreshing();   // also leaves the no-more state: it follows the latest answer
    return true;
}

void QpPagedListBase::applyFailure() {
    QPointer<QpPagedListBase> self(this);
    endWithoutRows({0, u"ic_nosignal"_s, u"网络请求失败"_s,
                    u"点击屏幕，重新加载"_s, [self] {
                        if (self) self->reload();
                    }},
                   placeholderView());
}

// A failed or empty answer: a later page keeps the rows and ends paging; a first page empties the
// list and shows the overlay.
void QpPagedListBase::endWithoutRows(const QpListPlaceholder& placeholder, QWidget* view) {
    if (!m_latestIsFirst) {
        endPaging();
        return;
    }
    clearRows();
    m_received = m_removed = 0;
    reloadList();
    showPlaceholder(placeholder, view);
}

void QpPagedListBase::applyPage(qsizetype count, bool hasMore, const std::function<void()>& append) {
    if (count == 0) {
        endWithoutRows(m_empty, emptyPlaceholderView());
        return;
    }
    if (m_latestIsFirst) {
        clearRows();
        m_received = m_removed = 0;
    }
    clearPlaceholders();
    append();
    m_received += count;
    if (!hasMore) endPaging();
    reloadList();
}

void QpPagedListBase::endPaging() {
    if (m_footer) m_footer->endRefreshingWithNoMoreData();
}

void QpPagedListBase::removeRow(qsizetype index) {
    if (index < 0 || index >= rowCount()) return;
    removeRowAt(index);
    ++m_removed;
    reloadList();
}

void QpPagedListBase::reloadList() {
    if (auto* table = qobject_cast<QpTableView*>(m_listView.data())) table->reloadData();
    else if (auto* grid = qobject_cast<QpCollectionView*>(m_listView.data())) grid->reloadData();
}

void QpPagedListBase::clearPlaceholders() {
    QpBaseListTypeInfo::clearListTypeView(placeholderView());
    if (m_emptyView) QpBaseListTypeInfo::clearListTypeView(m_emptyView);
}

void QpPagedListBase::showPlaceholder(const QpListPlaceholder& placeholder, QWidget* view) {
    clearPlaceholders();
    QpBaseListTypeInfo::addListTypeView(view, placeholder.type, placeholder.image, placeholder.msg,
                                        placeholder.buttonTitle, placeholder.click);
}

void QpPagedListBase::hideLoading() {
    if (m_inFlight <= 0) return;
    --m_inFlight;
    if (m_screen && !m_screenGone) m_screen->loadingHide();
}
