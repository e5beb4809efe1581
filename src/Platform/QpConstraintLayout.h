#pragma once
#include <QLayout>
#include <QList>
#include <QPointer>
#include "QpLayoutConstraint.h"

// The layout of a widget whose children are placed by QpLayoutConstraint rules. It answers the
// widget's size hint and height for a width from the same rules, so rule-based blocks sit inside
// ordinary Qt layouts.
class QpConstraintLayout : public QLayout {
    Q_OBJECT
public:
    explicit QpConstraintLayout(QWidget* container);
    ~QpConstraintLayout() override;

    // The layout of `container`, made when it has none; nullptr when it has another kind.
    static QpConstraintLayout* of(QWidget* container, bool create = true);

    QList<QpLayoutConstraint::Ptr> constraints() const;

    // Frames of the children by the rules for a container of the given size; a missing width or
    // height is found from the rules too.
    QHash<QWidget*, QRectF> solve(std::optional<qreal> width, std::optional<qreal> height, QSizeF* containerSize = nullptr) const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int) const override { return nullptr; }
    QLayoutItem* takeAt(int) override { return nullptr; }
    int count() const override { return 0; }
    QSize sizeHint() const override;
    QSize minimumSize() const override { return QSize(0, 0); }
    QSize maximumSize() const override { return QSize(QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

private:
    mutable QHash<int, int> m_heightCache;
};
