#pragma once
#include <QColor>
#include <QWidget>
#include "QpIndexPath.h"

// An item of a collection view. Screens put their widgets into contentView(); cells are reused,
// prepareForReuse() runs before a cell comes back from the queue.
class QpCollectionViewCell : public QWidget {
    Q_OBJECT
public:
    explicit QpCollectionViewCell(QWidget* parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(const QString& identifier) { m_reuseIdentifier = identifier; }
    QWidget* contentView() const { return m_content; }
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);
    QpIndexPath indexPath() const { return m_indexPath; }
    void setIndexPath(const QpIndexPath& indexPath) { m_indexPath = indexPath; }

    virtual void prepareForReuse();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_reuseIdentifier;
    QWidget* m_content = nullptr;
    QColor m_background;
    bool m_selected = false;
    bool m_highlighted = false;
    QpIndexPath m_indexPath;
};
