#pragma once
#include <QPointer>
#include <QWidget>

class QpButton;
class QpDropListView;
class QpTableView;

// The panel of options that drops down from the filter bar: a dimmed area that closes the panel
// when tapped (ibTap), and the option list (ibTableView) along its top edge. The list's view tag
// holds the index of the bar button whose options it shows.
class QpDropListViewOption : public QWidget {
    Q_OBJECT
public:
    explicit QpDropListViewOption(QWidget* parent = nullptr);

    QpButton* ibTap() const { return m_tap; }
    QpTableView* ibTableView() const { return m_table; }
    // Not owned, and not set by the bar.
    QpDropListView* dropListView() const;
    void setDropListView(QpDropListView* view);

    // The list's height; a negative height lets the list fill the whole panel (and scroll).
    void setSelectAreaHeight(qreal height);
    qreal selectAreaHeight() const { return m_areaHeight; }

    // Opens the panel in `root` from the bottom edge of `bar` down to the root's bottom, with a
    // list of `listHeight` (or the whole panel when the list would not fit).
    void dropBelow(QWidget* bar, QWidget* root, qreal listHeight);
    // Closes the panel: it leaves the root view, hidden.
    void dismiss();
    // Whether the panel is open in `root`.
    bool isShownIn(const QWidget* root) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutParts();
    QpButton* m_tap = nullptr;
    QpTableView* m_table = nullptr;
    QPointer<QpDropListView> m_dropListView;
    qreal m_areaHeight = -1;
};
