#pragma once
#include <QPointer>
#include "QpSystemStyle.h"
#include <QWidget>
#include "QpEdgeInsets.h"
#include "QpIndexPath.h"

class QpLabel;
class QpImageView;

// A row of a table view. Screens put their widgets into contentView() (or use the built-in
// labels and image of the styles). Cells are reused: prepareForReuse() runs before a cell that
// left the screen is handed out again.
class QpTableViewCell : public QWidget {
    Q_OBJECT
public:
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class Accessory { None, DisclosureIndicator, Checkmark };
    enum class SelectionStyle { None, Default };

    explicit QpTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                             QWidget* parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(const QString& identifier) { m_reuseIdentifier = identifier; }
    Style style() const { return m_style; }

    QWidget* contentView() const { return m_content; }
    QpLabel* textLabel();         // created on first use
    QpLabel* detailTextLabel();   // created on first use
    QpImageView* imageView();     // created on first use

    Accessory accessoryType() const { return m_accessory; }
    void setAccessoryType(Accessory accessory);
    QWidget* accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget* view);   // the cell takes it over
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style) { m_selectionStyle = style; update(); }
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);

    QpEdgeInsets separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const QpEdgeInsets& inset);
    bool showsSeparator() const { return m_showsSeparator; }
    void setShowsSeparator(bool shows);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor& color);

    // The row the cell shows now (set by the table while it is on screen).
    QpIndexPath indexPath() const { return m_indexPath; }
    void setIndexPath(const QpIndexPath& indexPath) { m_indexPath = indexPath; }

    virtual void prepareForReuse();

protected:
    // Places the content view, the accessory and the built-in parts; runs on every resize.
    virtual void layoutSubviews();
    void resizeEvent(QResizeEvent* event) override;
    // Two-column rows lay their labels out again when a text changes: the widths follow the texts.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_reuseIdentifier;
    Style m_style;
    QWidget* m_content = nullptr;
    QpLabel* m_text = nullptr;
    QpLabel* m_detail = nullptr;
    QpImageView* m_image = nullptr;
    Accessory m_accessory = Accessory::None;
    QPointer<QWidget> m_accessoryView;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    QColor m_background = QpSystemStyle::kBackground;
    bool m_selected = false;
    bool m_highlighted = false;
    QpEdgeInsets m_separatorInset{0, 15, 0, 0};
    bool m_showsSeparator = false;
    QColor m_separatorColor = QpSystemStyle::kSeparator;
    QpIndexPath m_indexPath;
};
