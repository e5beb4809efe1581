/*
 * Builds a load-more footer that sits right below a scroll view's content and turns scroll, drag
 * and tap into a refresh. attachTo() reparents it onto the view, connects the view's scroll,
 * content-size, drag and reload signals, and watches view resizes. follow() keeps it at the
 * content's bottom edge, and adjustInset() adds its height to the bottom inset while it is shown
 * and takes it back when hidden or moved. A refresh changes the state, which swaps the title and
 * spinner, and runs the stored closure on a later turn.
 */
#include "QpRefreshFooter.h"
#include "QpTouch.h"
#include "QpSystemStyle.h"
#include "QpActivityIndicatorView.h"
#include "QpAnimation.h"
#include "QpClock.h"
#include "QpCollectionView.h"
#include "QpLabel.h"
#include "QpTableView.h"
#include <QEvent>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

QpRefreshFooter::QpRefreshFooter(QWidget* parent) : QWidget(parent) {
    setObjectName(u"qpRefreshFooter"_s);
    m_titles.insert(int(QpRefreshState::Idle), u"点击或上拉加载更多"_s);
    m_titles.insert(int(QpRefreshState::Refreshing), u"正在加载更多的数据..."_s);
    m_titles.insert(int(QpRefreshState::NoMoreData), u"已经全部加载完毕"_s);
    m_label = new QpLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFontSize(14, true);
    m_label->setTextColor(QpSystemStyle::kRefreshText);
    m_spinner = new QpActivityIndicatorView(QpActivityIndicatorView::Style::Gray, this);
    // Only the height is set here; follow() later gives the footer the scroll view's width.
    resize(width(), kDefaultHeight);
    setState(QpRefreshState::Idle);
    m_label->setText(m_titles.value(int(QpRefreshState::Idle)));
}

QpRefreshFooter::~QpRefreshFooter() = default;

QpRefreshFooter* QpRefreshFooter::footerWithRefreshingBlock(Block block) {
    auto* footer = new QpRefreshFooter;
    footer->setRefreshingBlock(std::move(block));
    return footer;
}

QpRefreshFooter* QpRefreshFooter::footerOf(QpScrollView* scrollView) {
    return scrollView ? scrollView->findChild<QpRefreshFooter*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void QpRefreshFooter::attachTo(QpScrollView* scrollView) {
    if (!scrollView || scrollView == m_scrollView) return;
    // A scroll view holds at most one footer as a direct child; an earlier one is hidden, detached
    // and deleted later.
    if (QpRefreshFooter* old = footerOf(scrollView); old && old != this) {
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    if (m_scrollView) {
        // The previous list is left as it was: it no longer drives this footer, and gets its inset back.
        disconnect(m_scrollView, nullptr, this, nullptr);
        m_scrollView->removeEventFilter(this);
        QpEdgeInsets inset = m_scrollView->contentInset();
        // Removing exactly what this footer added leaves any inset the list set itself untouched.
        inset.bottom -= m_insetAdded;
        m_insetAdded = 0;
        m_scrollView->setContentInset(inset);
    }
    m_scrollView = scrollView;
    // Reparenting hides the widget, which is why show() is called again below.
    setParent(scrollView);
    connect(scrollView, &QpScrollView::didScroll, this, [this]() {
        follow();
        checkTrigger(false);
    });
    connect(scrollView, &QpScrollView::contentSizeChanged, this, [this]() { follow(); });
    connect(scrollView, &QpScrollView::dragEnded, this, [this]() { checkTrigger(true); });
    if (auto* table = qobject_cast<QpTableView*>(scrollView))
        connect(table, &QpTableView::dataReloaded, this, [this]() { dataReloaded(); });
    if (auto* cv = qobject_cast<QpCollectionView*>(scrollView))
        connect(cv, &QpCollectionView::dataReloaded, this, [this]() { dataReloaded(); });
    scrollView->installEventFilter(this);
    show();
    // show() already runs adjustInset() and follow() through setVisible(); these calls then find
    // nothing left to change.
    adjustInset();
    follow();
}

void QpRefreshFooter::setVisible(bool visible) {
    QWidget::setVisible(visible);
    // Each show or hide goes through here, so the bottom inset grows and shrinks with the footer's
    // visibility.
    adjustInset();
    follow();
}

void QpRefreshFooter::adjustInset() {
    if (!m_scrollView) return;
    const qreal wanted = isHidden() ? 0 : height();
    // Adding 1 lets the fuzzy compare work when both values are 0, where qFuzzyCompare alone never
    // matches.
    if (qFuzzyCompare(1 + wanted, 1 + m_insetAdded)) return;
    QpEdgeInsets inset = m_scrollView->contentInset();
    // Only the difference is applied: going from 44 added to 0 takes 44 off the bottom inset.
    inset.bottom += wanted - m_insetAdded;
    m_insetAdded = wanted;
    m_scrollView->setContentInset(inset);
}

void QpRefreshFooter::follow() {
    if (!m_scrollView) return;
    const int y = qRound(m_scrollView->mapFromContent(QPointF(0, m_scrollView->contentSize().height())).y());
    // The footer's top is the content's bottom edge in view coordinates; a zero height falls back
    // to the default of 44.
    setGeometry(0, y, m_scrollView->width(), height() > 0 ? height() : kDefaultHeight);
}

void QpRefreshFooter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeParts();
}

bool QpRefreshFooter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scrollView && event->type() == QEvent::Resize) follow();
    return false;
}

void QpRefreshFooter::placeParts() {
    m_label->setGeometry(rect());
    const int textW = m_label->fontMetrics().horizontalAdvance(m_label->text());
    // The 20-pixel spinner is centred 30 pixels left of where the centred title begins.
    m_spinner->setGeometry(width() / 2 - textW / 2 - 30 - 10, height() / 2 - 10, 20, 20);
}

void QpRefreshFooter::dataReloaded() {
    // With automatic hiding off, a reload never changes visibility.
    if (!m_autoHidden || !m_scrollView) return;
    int count = 0;
    if (auto* table = qobject_cast<QpTableView*>(m_scrollView)) {
        for (int s = 0; s < table->numberOfSections(); ++s) count += table->numberOfRowsInSection(s);
    } else if (auto* cv = qobject_cast<QpCollectionView*>(m_scrollView)) {
        for (int s = 0; s < cv->numberOfSections(); ++s) count += cv->numberOfItemsInSection(s);
    }
    // Every section's rows or items are summed, so the footer hides only when all of them are
    // empty.
    setHidden(count == 0);
}

void QpRefreshFooter::checkTrigger(bool released) {
    // Only an idle, visible footer can start loading, which rules out repeats while loading and
    // after no more data.
    if (!m_scrollView || m_state != QpRefreshState::Idle || isHidden()) return;
    const QpEdgeInsets in = m_scrollView->contentInset();
    const qreal contentH = m_scrollView->contentSize().height();
    const qreal viewH = m_scrollView->height();
    const qreal offsetY = m_scrollView->contentOffset().y();
    // The list counts as full when its content plus the top inset is taller than the view less the
    // footer.
    if (contentH + in.top > viewH - height()) {
        // A full list: load more once the footer is in view.
        if (!released && offsetY >= contentH + in.bottom - viewH) beginRefreshing();
    } else if (released && offsetY > -in.top) {
        // A short list: a pull upwards asks for more.
        beginRefreshing();
    }
}

void QpRefreshFooter::setState(QpRefreshState state) {
    m_state = state;
    m_label->setText(m_titles.value(int(state)));
    if (state == QpRefreshState::Refreshing) m_spinner->startAnimating();
    else m_spinner->stopAnimating();
    // The title width changes with the state, so the spinner is placed again.
    placeParts();
}

void QpRefreshFooter::beginRefreshing() {
    if (m_state == QpRefreshState::Refreshing) return;
    setState(QpRefreshState::Refreshing);
    QPointer<QpRefreshFooter> self(this);
    // A delay of zero runs the closure on a later turn, after the new title and spinner are in
    // place; the guard skips it if the footer was deleted or refreshing already ended.
    QpDispatch::after(0, this, [self]() {
        if (self && self->m_state == QpRefreshState::Refreshing && self->m_block) {
            // The closure runs from a copy, so it may replace the closure or end the refresh while
            // it runs.
            const Block block = self->m_block;
            block();
        }
    });
}

void QpRefreshFooter::endRefreshing() { setState(QpRefreshState::Idle); }
void QpRefreshFooter::endRefreshingWithNoMoreData() { setState(QpRefreshState::NoMoreData); }
void QpRefreshFooter::resetNoMoreData() { setState(QpRefreshState::Idle); }

void QpRefreshFooter::setTitle(const QString& title, QpRefreshState state) {
    m_titles.insert(int(state), title);
    if (state == m_state) m_label->setText(title);
}

QString QpRefreshFooter::title(QpRefreshState state) const { return m_titles.value(int(state)); }

// Accepting the press makes the matching release come to this widget.
void QpRefreshFooter::mousePressEvent(QMouseEvent* event) { event->accept(); }

void QpRefreshFooter::mouseReleaseEvent(QMouseEvent* event) {
    // The release must be a left-button tap inside the footer while idle.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_state == QpRefreshState::Idle && QpTouch::isTap(event))
        beginRefreshing();
}
