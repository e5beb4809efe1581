/*
 * Declares the collection view: the item grid with its reuse queues, registration of cell and
 * header or footer factories, and queries, scrolling and single selection by index path. A layout
 * object it owns places the elements, while a data source and a delegate it holds weakly supply
 * the data and hear the events.
 */
#pragma once
#include <QHash>
#include <QMap>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include "QpCollectionViewDataSource.h"
#include "QpCollectionViewDelegate.h"
#include "QpCollectionViewLayout.h"
#include "QpScrollView.h"

#include "QpCollectionViewCell.h"

// Items in sections placed by a layout object (by default a vertical flow layout). Only items on
// screen have cell widgets; cells leaving the screen go to their identifier's reuse queue.
class QpCollectionView : public QpScrollView {
    Q_OBJECT
public:
    enum class ScrollPosition { None, Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };
    using CellFactory = std::function<QpCollectionViewCell*()>;
    using ViewFactory = std::function<QWidget*()>;
    using Kind = QpCollectionViewDataSource::SupplementaryKind;

    // Takes over the layout (nullptr: a flow layout of its own).
    explicit QpCollectionView(QpCollectionViewLayout* layout = nullptr, QWidget* parent = nullptr);
    ~QpCollectionView() override;

    QpCollectionViewLayout* collectionViewLayout() const { return m_layout.get(); }
    void setCollectionViewLayout(QpCollectionViewLayout* layout);
    QpCollectionViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(QpCollectionViewDataSource* dataSource);
    QpCollectionViewDelegate* delegate() const { return m_cvDelegate.get(); }
    void setDelegate(QpCollectionViewDelegate* delegate);
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }

    void registerCell(const QString& identifier, CellFactory factory);
    void registerSupplementaryView(Kind kind, const QString& identifier, ViewFactory factory);
    // The index path is not used; the cell comes from the identifier's queue or factory, or is
    // nullptr when neither has one.
    QpCollectionViewCell* dequeueReusableCell(const QString& identifier, const QpIndexPath& indexPath = {});
    QWidget* dequeueReusableSupplementaryView(Kind kind, const QString& identifier, const QpIndexPath& indexPath = {});
    // Widgets the cell factories have built so far, reuses not counted.
    int createdCellCount() const { return m_createdCells; }

    void reloadData();
    // Lays the items out again (after the layout's settings changed) and keeps the cells.
    void invalidateLayout();

    int numberOfSections() const { return int(m_counts.size()); }
    // 0 for a section outside the last snapshot.
    int numberOfItemsInSection(int section) const { return m_counts.value(section); }
    bool isValid(const QpIndexPath& indexPath) const;
    QRectF frameForItemAtIndexPath(const QpIndexPath& indexPath) const;
    std::optional<QpIndexPath> indexPathForItemAtPoint(const QPointF& contentPoint) const;
    QList<QpIndexPath> indexPathsForVisibleItems() const { return m_visibleCells.keys(); }
    QList<QpCollectionViewCell*> visibleCells() const;
    // nullptr when the item has no cell on screen.
    QpCollectionViewCell* cellForItemAtIndexPath(const QpIndexPath& indexPath) const { return m_visibleCells.value(indexPath); }
    QWidget* supplementaryViewForSection(Kind kind, int section) const;

    void scrollToItemAtIndexPath(const QpIndexPath& indexPath, ScrollPosition position, bool animated);
    std::optional<QpIndexPath> indexPathForSelectedItem() const { return m_selected; }
    void selectItemAtIndexPath(const QpIndexPath& indexPath, bool animated, ScrollPosition position = ScrollPosition::None);
    void deselectItemAtIndexPath(const QpIndexPath& indexPath, bool animated);
    // As a tap on the item: selects it and tells the delegate.
    void tapItemAtIndexPath(const QpIndexPath& indexPath);

Q_SIGNALS:
    void itemSelected(const QpIndexPath& indexPath);
    void dataReloaded();

protected:
    void layoutContent() override;
    void tapped(const QPointF& point) override;

private:
    void prepare();
    void layoutVisible();
    void enqueue(QWidget* view);
    QString kindKey(Kind kind, const QString& identifier) const;

    // Owned: replacing the layout deletes the old one, and the view's destruction deletes the
    // last.
    std::unique_ptr<QpCollectionViewLayout> m_layout;
    QpWeakDelegate<QpCollectionViewDataSource> m_dataSource;
    QpWeakDelegate<QpCollectionViewDelegate> m_cvDelegate;
    bool m_allowsSelection = true;
    // Set by reloadData(); until then, layout calls do nothing and layoutContent() waits for a
    // data source and a size.
    bool m_loaded = false;
    // Guards against re-entering reloadData() and layoutVisible() while one of them is placing
    // widgets.
    bool m_inLayout = false;
    // Size at the last prepare(); a different size makes layoutContent() prepare again.
    QSize m_preparedSize;
    // Item count per section, snapshotted by prepare(); every index path check reads it.
    QVector<int> m_counts;
    QHash<QString, CellFactory> m_cellFactories;
    QHash<QString, ViewFactory> m_viewFactories;
    QHash<QString, QList<QPointer<QWidget>>> m_queue;   // a queued view may be deleted by others
    int m_createdCells = 0;
    // Cells on screen by index path; a null entry means the cell was deleted elsewhere.
    QMap<QpIndexPath, QPointer<QpCollectionViewCell>> m_visibleCells;
    QMap<QPair<int, int>, QPointer<QWidget>> m_visibleViews;   // (kind, section)
    // The one selected item, kept even while its cell is off screen; cleared by reloadData().
    std::optional<QpIndexPath> m_selected;
};
