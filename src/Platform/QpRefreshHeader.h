#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>
#include "QpRefreshState.h"

#include "QpScrollView.h"

// Base of pull-to-refresh headers. Attached to a scroll view it sits above the content; pulling
// the content down past its height arms it (Pulling), letting go then refreshes: the header stays
// in view (the top inset grows by its height) and the refreshing closure runs. endRefreshing()
// puts everything back. Subclasses draw through the hooks.
class QpRefreshHeader : public QWidget {
    Q_OBJECT
public:
    using Block = std::function<void()>;
    static constexpr int kDefaultHeight = 54;

    explicit QpRefreshHeader(QWidget* parent = nullptr);

    template <typename T = QpRefreshHeader>
    static T* headerWithRefreshingBlock(Block block) {
        auto* header = new T;
        header->setRefreshingBlock(std::move(block));
        return header;
    }

    // Puts the header on the scroll view (replacing one already there); the view owns it.
    void attachTo(QpScrollView* scrollView);
    static QpRefreshHeader* headerOf(QpScrollView* scrollView);
    QpScrollView* scrollView() const { return m_scrollView; }

    void setRefreshingBlock(Block block) { m_block = std::move(block); }
    QpRefreshState state() const { return m_state; }
    virtual void setState(QpRefreshState state);
    qreal pullingPercent() const { return m_percent; }
    virtual void setPullingPercent(qreal percent);
    bool isRefreshing() const { return m_state == QpRefreshState::Refreshing || m_state == QpRefreshState::WillRefresh; }

    void beginRefreshing();
    void endRefreshing();

    int headerHeight() const { return m_height; }
    void setHeaderHeight(int height);

Q_SIGNALS:
    void refreshingStarted();

protected:
    // Hooks: preparation (once, when the header first goes onto a scroll view), placing the
    // subviews, the scroll view's offset, size and drag changes.
    virtual void prepare() {}
    virtual void placeSubviews() {}
    virtual void scrollViewContentOffsetDidChange() {}
    virtual void scrollViewContentSizeDidChange() {}
    virtual void scrollViewPanStateDidChange() {}

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void offsetChanged();
    void dragEnded();
    Block m_block;
    QPointer<QpScrollView> m_scrollView;
    QpRefreshState m_state = QpRefreshState::Idle;
    qreal m_percent = 0;
    int m_height = kDefaultHeight;
    bool m_prepared = false;
    bool m_insetAdded = false;
};
