#pragma once
#include <QColor>
#include <QStringList>
#include <QWidget>
#include "QpWeakDelegate.h"
#include "QpSystemStyle.h"

class QpTableViewIndexBar;

// What an index bar tells its delegate: the entry under the finger, and when touching starts and ends.
class QpTableViewIndexBarDelegate {
public:
    virtual ~QpTableViewIndexBarDelegate() = default;
    virtual void tableViewIndexBar(QpTableViewIndexBar* indexBar, int index) {}
    virtual void tableViewIndexTouchesBegan(QpTableViewIndexBar* indexBar) {}
    virtual void tableViewIndexTouchesEnd(QpTableViewIndexBar* indexBar) {}
};

// A column of short entries (letters) along a list. Touching or sliding over it selects the
// entry under the finger; each change of entry is reported once.
class QpTableViewIndexBar : public QWidget {
    Q_OBJECT
public:
    explicit QpTableViewIndexBar(QWidget* parent = nullptr);

    QStringList indexes() const { return m_indexes; }
    void setIndexes(const QStringList& indexes);
    QpTableViewIndexBarDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QpTableViewIndexBarDelegate* delegate) { m_delegate.set(delegate); }
    QColor textColor() const { return m_color; }
    void setTextColor(const QColor& color);

    // Geometry of the entries (evenly spread over the height, each at most 16 points high).
    QRect rectForIndex(int index) const;
    int indexAt(const QPoint& point) const;   // -1 outside the entries
    bool isTouching() const { return m_touching; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void indexSelected(int index);
    void touchesBegan();
    void touchesEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void select(int index);
    qreal entryHeight() const;
    QStringList m_indexes;
    QpWeakDelegate<QpTableViewIndexBarDelegate> m_delegate;
    QColor m_color = QpSystemStyle::kTint;
    bool m_touching = false;
    int m_current = -1;
};
