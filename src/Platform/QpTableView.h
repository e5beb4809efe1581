#pragma once
#include <QHash>
#include "QpSystemStyle.h"
#include <QMap>
#include <QPointer>
#include <QVector>
#include <functional>
#include <optional>
#include "QpIndexPath.h"
#include "QpScrollView.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"

class QpTableViewCell;
class QpTableViewIndexBar;

// A list of rows in sections, with header and footer views, a table header and footer, an index
// bar and scrolling to a row. Only the rows on screen have cell widgets; a cell leaving the
// screen goes to the reuse queue of its identifier and comes back through dequeueReusableCell.
class QpTableView : public QpScrollView {
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    enum class ScrollPosition { None, Top, Middle, Bottom };
    enum class SeparatorStyle { None, SingleLine };
    using CellFactory = std::function<QpTableViewCell*()>;
    using ViewFactory = std::function<QWidget*()>;

    explicit QpTableView(Style style = Style::Plain, QWidget* parent = nullptr);
    ~QpTableView() override;

    Style style() const { return m_style; }
    QpTableViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(QpTableViewDataSource* dataSource);
    QpTableViewDelegate* delegate() const { return m_tableDelegate.get(); }
    void setDelegate(QpTableViewDelegate* delegate);

    qreal rowHeight() const { return m_rowHeight; }
    void setRowHeight(qreal height) { m_rowHeight = height; }
    // Negative: automatic (22 when the section has a title or view, else 0; 10 in grouped tables).
    qreal sectionHeaderHeight() const { return m_headerHeight; }
    void setSectionHeaderHeight(qreal height) { m_headerHeight = height; }
    qreal sectionFooterHeight() const { return m_footerHeight; }
    void setSectionFooterHeight(qreal height) { m_footerHeight = height; }
    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor& color) { m_separatorColor = color; }
    QpEdgeInsets separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const QpEdgeInsets& inset) { m_separatorInset = inset; }
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }

    // Whole-table header and footer (above the first and below the last section), owned by the
    // table; their height is their current height, or their size hint when they have none.
    QWidget* tableHeaderView() const { return m_tableHeader; }
    void setTableHeaderView(QWidget* view);
    QWidget* tableFooterView() const { return m_tableFooter; }
    void setTableFooterView(QWidget* view);

    // Reuse. A registered factory makes a new cell when the queue of its identifier is empty.
    void registerCell(const QString& identifier, CellFactory factory);
    void registerHeaderFooterView(const QString& identifier, ViewFactory factory);
    // A queued cell, or a new one from the factory; nullptr when neither exists.
    QpTableViewCell* dequeueReusableCell(const QString& identifier);
    QpTableViewCell* dequeueReusableCell(const QString& identifier, const QpIndexPath& indexPath);
    QWidget* dequeueReusableHeaderFooterView(const QString& identifier);
    int queuedCellCount(const QString& identifier) const;
    int createdCellCount() const { return m_createdCells; }

    void reloadData();
    // Asks again for the rows' cells (and their heights) without touching the other rows.
    void reloadRows(const QList<QpIndexPath>& indexPaths);
    void reloadSections(const QList<int>& sections);

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    bool isValid(const QpIndexPath& indexPath) const;

    // Geometry, in content coordinates.
    QRectF rectForRowAtIndexPath(const QpIndexPath& indexPath) const;
    QRectF rectForHeaderInSection(int section) const;
    QRectF rectForFooterInSection(int section) const;
    QRectF rectForSection(int section) const;
    std::optional<QpIndexPath> indexPathForRowAtPoint(const QPointF& contentPoint) const;
    std::optional<QpIndexPath> indexPathForCell(const QpTableViewCell* cell) const;

    QList<QpIndexPath> indexPathsForVisibleRows() const;
    QList<QpTableViewCell*> visibleCells() const;
    QpTableViewCell* cellForRowAtIndexPath(const QpIndexPath& indexPath) const;   // only on screen
    QWidget* headerViewForSection(int section) const;                               // only on screen
    QWidget* footerViewForSection(int section) const;

    void scrollToRowAtIndexPath(const QpIndexPath& indexPath, ScrollPosition position, bool animated);

    std::optional<QpIndexPath> indexPathForSelectedRow() const { return m_selected; }
    void selectRowAtIndexPath(const QpIndexPath& indexPath, bool animated, ScrollPosition position = ScrollPosition::None);
    void deselectRowAtIndexPath(const QpIndexPath& indexPath, bool animated);
    // As a tap on the row: selects it and tells the delegate.
    void tapRowAtIndexPath(const QpIndexPath& indexPath);

    // The built-in index bar (shown while the data source gives index titles).
    QpTableViewIndexBar* sectionIndexBar() const { return m_indexBar; }
    void setSectionIndexColor(const QColor& color);

Q_SIGNALS:
    void rowSelected(const QpIndexPath& indexPath);
    void dataReloaded();

protected:
    void layoutContent() override;
    void tapped(const QPointF& point) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void pressCancelled() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Section {
        qreal headerY = 0, headerH = 0;
        QVector<qreal> rowY, rowH;
        qreal footerY = 0, footerH = 0;
        qreal endY = 0;
        QString headerTitle, footerTitle;
    };
    void computeGeometry();
    qreal headerHeightFor(int section, const QString& title);
    qreal footerHeightFor(int section, const QString& title);
    void layoutVisible();
    void placeTableViews();
    void enqueueCell(QpTableViewCell* cell);
    void enqueueView(QWidget* view);
    void dropAllVisible();
    QWidget* makeHeaderFooter(int section, bool header);
    void updateIndexBar();
    void indexSelected(int index);
    int cellWidth() const;

    Style m_style;
    QpWeakDelegate<QpTableViewDataSource> m_dataSource;
    QpWeakDelegate<QpTableViewDelegate> m_tableDelegate;
    qreal m_rowHeight = 44;
    qreal m_headerHeight = -1;
    qreal m_footerHeight = -1;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    QColor m_separatorColor = QpSystemStyle::kSeparator;
    QpEdgeInsets m_separatorInset{0, 15, 0, 0};
    bool m_allowsSelection = true;
    QPointer<QWidget> m_tableHeader, m_tableFooter;

    QVector<Section> m_sections;
    qreal m_sectionsTop = 0;
    bool m_loaded = false;
    bool m_inLayout = false;

    QHash<QString, CellFactory> m_cellFactories;
    QHash<QString, ViewFactory> m_viewFactories;
    QHash<QString, QList<QPointer<QpTableViewCell>>> m_cellQueue;   // a queued view may be deleted by others
    QHash<QString, QList<QPointer<QWidget>>> m_viewQueue;
    int m_createdCells = 0;

    QMap<QpIndexPath, QPointer<QpTableViewCell>> m_visibleCells;
    QMap<int, QPointer<QWidget>> m_visibleHeaders, m_visibleFooters;
    std::optional<QpIndexPath> m_selected;
    std::optional<QpIndexPath> m_pressedRow;

    QpTableViewIndexBar* m_indexBar = nullptr;
};
