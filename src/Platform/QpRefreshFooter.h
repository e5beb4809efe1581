#pragma once
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include "QpRefreshState.h"

class QpLabel;
#include "QpScrollView.h"
class QpActivityIndicatorView;

// The load-more footer. It sits under the content (the bottom inset grows by its height while it
// is shown) and starts refreshing by itself when scrolled into view, or when tapped. It ends
// normally (ready for the next page) or in its no-more-data state, and hides itself while the
// list has no rows (automaticallyHidden).
class QpRefreshFooter : public QWidget {
    Q_OBJECT
public:
    using Block = std::function<void()>;
    static constexpr int kDefaultHeight = 44;

    explicit QpRefreshFooter(QWidget* parent = nullptr);
    ~QpRefreshFooter() override;

    static QpRefreshFooter* footerWithRefreshingBlock(Block block);
    void attachTo(QpScrollView* scrollView);
    static QpRefreshFooter* footerOf(QpScrollView* scrollView);
    QpScrollView* scrollView() const { return m_scrollView; }

    void setRefreshingBlock(Block block) { m_block = std::move(block); }
    QpRefreshState state() const { return m_state; }
    bool isRefreshing() const { return m_state == QpRefreshState::Refreshing; }
    void beginRefreshing();
    void endRefreshing();                 // also leaves the no-more-data state
    void endRefreshingWithNoMoreData();
    void resetNoMoreData();

    void setTitle(const QString& title, QpRefreshState state);
    QString title(QpRefreshState state) const;
    QpLabel* stateLabel() const { return m_label; }
    bool automaticallyHidden() const { return m_autoHidden; }
    void setAutomaticallyHidden(bool hidden) { m_autoHidden = hidden; }

    void setVisible(bool visible) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeParts();
    void setState(QpRefreshState state);
    void follow();
    void checkTrigger(bool released);
    void dataReloaded();
    void adjustInset();
    Block m_block;
    QPointer<QpScrollView> m_scrollView;
    QpRefreshState m_state = QpRefreshState::Idle;
    QHash<int, QString> m_titles;
    QpLabel* m_label = nullptr;
    QpActivityIndicatorView* m_spinner = nullptr;
    bool m_autoHidden = true;
    qreal m_insetAdded = 0;
};
