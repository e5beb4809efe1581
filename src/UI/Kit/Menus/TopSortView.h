#pragma once
#include <QPointer>
#include <QWidget>
#include <optional>
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"
#include "QpWeakDelegate.h"
#include "TopIndexPath.h"
#include "TopMenuMenuViewDelegate.h"
#include "TopMenuViewDataSource.h"

class QpButton;
class QpTableView;
class TopSortViewButton;

// The four-button bar above a product list, 44 points high: a category button that drops down a
// one-column list (dimming the screen below the bar), "销量" (sales order), "价格" (price order,
// reporting 1 and 2 by turns) and "筛选" (filter). Rows come from the data source; choices go to
// the delegate.
class TopSortView : public QWidget, public QpTableViewDataSource, public QpTableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kBarHeight = 44;
    static constexpr int kRowHeight = 44;
    static constexpr int kMaxListHeight = 300;
    static constexpr qint64 kAnimationMs = 200;

    // The bar at `frame` in its parent, with its list closed.
    explicit TopSortView(const QRect& frame, QWidget* parent = nullptr);
    ~TopSortView() override;

    TopMenuViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(TopMenuViewDataSource* dataSource) { m_dataSource.set(dataSource); }
    TopMenuMenuViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TopMenuMenuViewDelegate* delegate) { m_delegate.set(delegate); }

    QpTableView* poptableView() const { return m_table; }
    QpButton* bgButton() const { return m_bg; }
    TopSortViewButton* leftButton() const { return m_left; }
    TopSortViewButton* secondButton() const { return m_second; }
    TopSortViewButton* thirdButton() const { return m_third; }
    TopSortViewButton* fourthButton() const { return m_fourth; }
    bool priceHigh() const { return m_priceHigh; }
    bool isTableOpen() const { return m_isTableOpen; }
    qreal topTableHeight() const { return m_topTableHeight; }

    // Builds the four buttons, their separators and the bottom line (once, after the data source is set).
    void setButtons();
    void reloadTableView();

    void buttonAction(QObject* sender);
    void saleHighPriority(QObject* sender);
    void priceHighPriority(QObject* sender);
    void filter(QObject* sender);
    void bgAction(QObject* sender);
    // Title (dark grey, 16 points) with the named image to its right, centred together.
    void adjustButtonWith(QpButton* button, const QString& buttonTitle, const QString& imageName);

    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    void willDisplayCell(QpTableView* tableView, QpTableViewCell* cell, const QpIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void initialize();
    void setSubViews();
    void showTopTableView();
    void hiddenTopTableView();
    void changeTopButton(const QString& title);
    std::optional<TopIndexPath> getTwIndexPathForNumWithtableView(QpTableView* tableView) const;
    TopIndexPath getTwIndexPathForCellWithTableView(QpTableView* tableView, const QpIndexPath& indexPath) const;
    TopSortViewButton* makeButton(const QRect& frame);
    void setAreaAlpha(qreal alpha);
    void setListHeight(qreal height);

    QpWeakDelegate<TopMenuViewDataSource> m_dataSource;
    QpWeakDelegate<TopMenuMenuViewDelegate> m_delegate;
    QpTableView* m_table = nullptr;
    QpButton* m_bg = nullptr;
    TopSortViewButton* m_left = nullptr;
    TopSortViewButton* m_second = nullptr;
    TopSortViewButton* m_third = nullptr;
    TopSortViewButton* m_fourth = nullptr;
    qint64 m_currSelectColumn = 0;
    qint64 m_currSelectRow = 0;
    qreal m_topTableHeight = 0;
    bool m_priceHigh = true;
    bool m_isTableOpen = false;
    quint64 m_animation = 0;   // the running open/close animation; an older one stops changing things
};
