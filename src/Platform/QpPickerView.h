#pragma once
#include <QList>
#include <QWidget>
#include "QpPickerViewDataSource.h"
#include "QpPickerViewDelegate.h"
#include "QpWeakDelegate.h"

// Wheels of rows side by side, the chosen row of each in the band across the middle. A click on a
// row above or below the band turns the wheel to it; dragging turns it freely and settles on the
// nearest row; the mouse wheel turns it by one row.
class QpPickerView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 36;
    static constexpr int kDefaultHeight = 216;

    explicit QpPickerView(QWidget* parent = nullptr);

    QpPickerViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(QpPickerViewDataSource* dataSource);
    QpPickerViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QpPickerViewDelegate* delegate);

    void reloadAllComponents();
    void reloadComponent(int component);
    int numberOfComponents() const { return int(m_wheels.size()); }
    int numberOfRowsInComponent(int component) const;
    QString titleForRow(int row, int component) const;

    // -1 when the wheel has no rows.
    int selectedRowInComponent(int component) const;
    void selectRow(int row, int component, bool animated);
    // The centre of a row as drawn now, in the picker's coordinates (tests click there).
    QPoint pointForRow(int row, int component) const;

    QSize sizeHint() const override { return QSize(320, kDefaultHeight); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Wheel {
        int rows = 0;
        int selected = -1;
    };
    QRect columnRect(int component) const;
    int componentAt(const QPoint& point) const;
    void settle(int component, int row);
    QpWeakDelegate<QpPickerViewDataSource> m_dataSource;
    QpWeakDelegate<QpPickerViewDelegate> m_delegate;
    QList<Wheel> m_wheels;
    int m_dragComponent = -1;
    int m_pressY = 0;
    qreal m_dragOffset = 0;   // points the dragged wheel is moved by
    bool m_dragging = false;
};
