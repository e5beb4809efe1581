#pragma once
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "QpModelList.h"
#include "QpNetworking.h"
#include "QpTypedRequest.h"
#include "QpRefreshFooter.h"
#include "QpRefreshNormalHeader.h"

class QpBaseViewController;

// The page a list asks for: `startIdx` is the number of rows the list already holds, `pageSize` the
// rows wanted.
struct QpPageQuery {
    qint64 startIdx = 0;
    int pageSize = 10;

    // `body` with "startIdx" and "pageSize" set (as integers), for the usual request body.
    QJsonObject parameters(QJsonObject body = {}) const;
};

// The list placeholder (see QpBaseListTypeInfo) shown over the list for an empty first page.
struct QpListPlaceholder {
    unsigned type = 1;
    QString image;
    QString msg;
    QString buttonTitle;
    std::function<void()> click;
};

// The paging of one list screen, shared by every paged list: the pull-to-refresh header and the
// load-more footer on the screen's table (or collection) view, the request of each page, the rows,
// the placeholder overlay and the loading indicator.
//
// - A first page (a pull, reload(), loadingData(), a tap on the failure overlay) asks for startIdx 0
//   and replaces the rows; a later page (the footer) asks for the next startIdx and appends.
// - Each request shows the screen's loading indicator and leaves requestDelay() later; every request
//   hides it again once, whatever becomes of it.
// - Only the answer to the latest request counts: an answer to an older one is dropped.
// - A failed first page empties the list and lays the failure overlay over it (a tap anywhere on it
//   reloads); an empty first page empties it and lays the empty placeholder over it.
// - A failed or empty later page keeps the rows shown and ends paging (the footer's no-more state);
//   so does an answer that says there is no more.
// - Rows removed through removeRow() are taken off the next startIdx, so no row is skipped.
//
// The screen gives a closure that sends one page request and answers through the reply it gets;
// the reply is safe to call after the screen is gone (it does nothing then), and a reply dropped
// without an answer counts as a failed page. Anything else the completion touches on the screen
// must be guarded by the screen (QpBaseViewController::guarded).
class QpPagedListBase : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultPageSize = 10;
    static constexpr int kDefaultRequestDelayMs = 500;   // between the indicator and the request
    static constexpr int kLoadingDataDelayMs = 100;      // before loadingData() starts the header

    ~QpPagedListBase() override;

    QpScrollView* listView() const { return m_listView; }
    QpRefreshNormalHeader* header() const { return m_header; }
    QpRefreshFooter* footer() const { return m_footer; }

    int pageSize() const { return m_pageSize; }
    void setPageSize(int pageSize) { m_pageSize = pageSize; }
    int requestDelay() const { return m_requestDelayMs; }
    void setRequestDelay(int ms) { m_requestDelayMs = ms; }

    // The view the overlays cover (the list view unless set).
    QWidget* placeholderView() const;
    void setPlaceholderView(QWidget* view) { m_placeholderView = view; }
    QpListPlaceholder emptyPlaceholder() const { return m_empty; }
    void setEmptyPlaceholder(const QpListPlaceholder& placeholder) { m_empty = placeholder; }
    // The view the empty placeholder covers, when it is not the one the failure overlay covers (a list
    // whose empty state covers its parent view). Only one of the two overlays is shown at a time, and a
    // page with rows removes both.
    QWidget* emptyPlaceholderView() const;
    void setEmptyPlaceholderView(QWidget* view) { m_emptyView = view; }

    // The first load of a screen: kLoadingDataDelayMs later the header starts refreshing.
    void loadingData();
    // A first-page load now, through the header (a request already on its way is outdone by it).
    void reload();
    // A first-page load now without the header's animation (as a push notice asks); a request already
    // on its way is outdone by it.
    void reloadQuietly() { start(true); }

    // The startIdx of the next later page.
    qint64 nextStartIdx() const { return m_received - m_removed; }
    qsizetype count() const { return rowCount(); }
    bool isEmpty() const { return rowCount() == 0; }
    bool isLoading() const { return m_inFlight > 0; }

    // Removes a row the server no longer has (the screen deleted it) and reloads the list.
    void removeRow(qsizetype index);

protected:
    QpPagedListBase(QpBaseViewController* screen, QpScrollView* listView);

    struct Ticket {
        QPointer<QpPagedListBase> list;
        quint64 number = 0;
        bool answered = false;
        ~Ticket();
    };
    using TicketPtr = std::shared_ptr<Ticket>;

    // Sends the request for `query` under `ticket` (implemented by the typed list).
    virtual void send(const QpPageQuery& query, const TicketPtr& ticket) = 0;
    virtual qsizetype rowCount() const = 0;
    virtual void clearRows() = 0;
    virtual void removeRowAt(qsizetype index) = 0;

    // The answer to request `number` arrived: false when it no longer counts (nothing more to do).
    bool takeAnswer(quint64 number);
    void applyFailure();
    // `append` adds the page's `count` rows.
    void applyPage(qsizetype count, bool hasMore, const std::function<void()>& append);

private:
    void requestNextPage();
    void start(bool firstPage);
    void endPaging();
    void endWithoutRows(const QpListPlaceholder& placeholder, QWidget* view);
    void reloadList();
    void showPlaceholder(const QpListPlaceholder& placeholder, QWidget* view);
    void clearPlaceholders();
    void hideLoading();

    QPointer<QpBaseViewController> m_screen;
    bool m_screenGone = false;
    QPointer<QpScrollView> m_listView;
    QPointer<QWidget> m_placeholderView;
    QPointer<QWidget> m_emptyView;
    QPointer<QpRefreshNormalHeader> m_header;   // owned by the list view once attached
    QPointer<QpRefreshFooter> m_footer;
    int m_pageSize = kDefaultPageSize;
    int m_requestDelayMs = kDefaultRequestDelayMs;
    QpListPlaceholder m_empty;
    quint64 m_latest = 0;            // the number of the latest request
    bool m_latestIsFirst = false;
    bool m_latestOpen = false;       // the latest request has not answered yet
    int m_inFlight = 0;              // requests whose loading indicator is still shown
    qint64 m_received = 0;           // rows received since the last first page
    qint64 m_removed = 0;            // of those, rows removed since
};

// A paged list of rows of type Row; the screen's data source reads rows().
template <class Row>
class QpPagedList : public QpPagedListBase {
public:
    // How the screen's request answers. Copyable; only the first answer counts.
    class Reply {
    public:
        // A page: its rows and whether the server has more after them.
        void operator()(QList<Row> rows, bool hasMore) const {
            if (auto* list = take()) list->answer(*m_ticket, std::move(rows), hasMore);
        }
        // A page of models, as an answer model holds them (for rows of QpModelRef<T>).
        template <class T>
        void operator()(const QpModelList<T>& models, bool hasMore) const {
            QList<Row> rows;
            rows.reserve(models.size());
            for (qsizetype i = 0; i < models.size(); ++i) rows.append(models.value(i));
            (*this)(std::move(rows), hasMore);
        }
        // The request failed: a transport error, or an answer the status hook handled.
        void failed() const {
            if (auto* list = take()) list->fail(*m_ticket);
        }

    private:
        friend class QpPagedList;
        explicit Reply(TicketPtr ticket) : m_ticket(std::move(ticket)) {}
        QpPagedList* take() const {
            if (!m_ticket || m_ticket->answered) return nullptr;
            m_ticket->answered = true;
            return static_cast<QpPagedList*>(m_ticket->list.data());
        }
        TicketPtr m_ticket;
    };
    using Request = std::function<void(const QpPageQuery& query, const Reply& reply)>;

    // Attaches the header and footer to `listView` and lives as long as `screen`.
    QpPagedList(QpBaseViewController* screen, QpScrollView* listView, Request request = {})
        : QpPagedListBase(screen, listView), m_request(std::move(request)) {}

    void setRequest(Request request) { m_request = std::move(request); }

    // The body of a page request: the screen's filters with the page's "startIdx" and "pageSize".
    using Body = std::function<QJsonObject(const QpPageQuery& query)>;
    // The usual request: each page POSTs `body(query)` to `path`, and the answer's `list` and `hasMore`
    // make the page; a transport error or an answer the status hook handled is a failed page.
    template <class Answer>
    void bind(const QpAnswerPath<Answer>& path, Body body) {
        bind<Answer>([&path]() -> const QpAnswerPath<Answer>& { return path; }, std::move(body));
    }
    // The same where the screen's filters choose the path when each page is asked for.
    template <class Answer>
    void bind(std::function<const QpAnswerPath<Answer>&()> path, Body body) {
        setRequest([path = std::move(path), body = std::move(body)](const QpPageQuery& query, const Reply& reply) {
            QpNetworking::instance()->POST(path(), body(query),
                [reply](const QpModelRef<Answer>& answer, const QpError& error, const QpResponse& response) {
                    if (error || response.handled()) return reply.failed();
                    reply(answer->list, answer->hasMore);
                });
        });
    }
    const QList<Row>& rows() const { return m_rows; }
    const Row& at(qsizetype index) const { return m_rows.at(index); }

protected:
    void send(const QpPageQuery& query, const TicketPtr& ticket) override {
        if (m_request) m_request(query, Reply(ticket));
    }
    qsizetype rowCount() const override { return m_rows.size(); }
    void clearRows() override { m_rows.clear(); }
    void removeRowAt(qsizetype index) override { m_rows.removeAt(index); }

private:
    void answer(Ticket& ticket, QList<Row> rows, bool hasMore) {
        if (!takeAnswer(ticket.number)) return;
        const qsizetype count = rows.size();
        applyPage(count, hasMore, [this, &rows] { m_rows.append(std::move(rows)); });
    }
    void fail(Ticket& ticket) {
        if (takeAnswer(ticket.number)) applyFailure();
    }

    Request m_request;
    QList<Row> m_rows;
};
