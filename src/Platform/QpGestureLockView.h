#pragma once
#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

#include "QpWeakDelegate.h"

class QpGestureLockStorage;
class QpGestureLockView;

// What a gesture-lock view reports to its delegate. `drawing` is the points' numbers in drawing order.
class QpGestureLockViewDelegate {
public:
    virtual ~QpGestureLockViewDelegate() = default;
    // Set mode: a drawing with fewer points than the view needs.
    virtual void connectCirclesLessThanNeedWithGesture(QpGestureLockView* view, int type, const QString& drawing) {}
    // Set mode: the first valid drawing, already kept as the first drawing.
    virtual void didCompleteSetFirstGesture(QpGestureLockView* view, int type, const QString& drawing) {}
    // Set mode: the second valid drawing and whether it equals the first; an equal one is kept as the pattern.
    virtual void didCompleteSetSecondGesture(QpGestureLockView* view, int type, const QString& drawing, bool result) {}
    // Login mode: a drawing (of any length) and whether it equals the stored pattern.
    virtual void didCompleteLoginGesture(QpGestureLockView* view, int type, const QString& drawing, bool result) {}
};

// The gesture-lock pattern view: three by three points numbered 1 to 9 row by row, joined by a
// drag. In set mode a pattern is drawn twice (at least `minimumCount` points); in login mode a
// drawing is compared with the stored pattern. Drawings are kept and compared through the storage
// the view is given; the view itself keeps no drawing once it has reported it, only which points
// are still shown as selected (until the next drag starts).
class QpGestureLockView : public QWidget {
    Q_OBJECT
public:
    enum Type { Set = 1, Login = 2 };
    static constexpr int kMinimumCount = 4;

    explicit QpGestureLockView(QWidget* parent = nullptr);

    Type type() const { return m_type; }
    void setType(Type type);
    void setStorage(QpGestureLockStorage* storage) { m_storage = storage; }
    void setDelegate(QpGestureLockViewDelegate* delegate) { m_delegate = delegate; }

    // The numbers (1 to 9) of the points now shown as selected.
    QList<int> selectedNumbers() const { return m_selected; }
    // The centre of point n (1 to 9) in the view's coordinates.
    QPointF centerOf(int number) const;
    // Clears the selection.
    void reset();

    void setColors(const QColor& normal, const QColor& selected, const QColor& error);
    void setError(bool error);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    qreal radius() const;
    int numberAt(const QPointF& point) const;
    void touch(const QPointF& point);
    void finish();

    Type m_type = Set;
    QpGestureLockStorage* m_storage = nullptr;
    QpWeakDelegate<QpGestureLockViewDelegate> m_delegate;
    QList<int> m_selected;
    QPointF m_finger;
    bool m_dragging = false;
    bool m_error = false;
    QColor m_normal, m_selectedColor, m_errorColor;
};
