#pragma once
class QWidget;
class QpImageView;
class QpLabel;
class QpModelStoreItem;
class QpTagLabel;

// The content of a store row, shared by the table and the collection cell: picture, name, merchant
// label, address, distance ("0.00 km" when the store has none) and the quick-pay tag "闪".
struct QpStoreRow {
    QpImageView* image = nullptr;
    QpLabel* title = nullptr;
    QpLabel* detail = nullptr;
    QpLabel* address = nullptr;
    QpLabel* distance = nullptr;
    QpTagLabel* tag = nullptr;

    void build(QWidget* parent);
    void fill(const QpModelStoreItem& store);
    // Lays the row out in a content `width` wide and `height` high.
    void layout(int width, int height);
};
