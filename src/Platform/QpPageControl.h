#pragma once
#include "QpSystemStyle.h"
#include <QColor>
#include <QWidget>

// A row of page dots, the current one in its own colour, centred in the control. Disabled, it
// ignores touches, which then reach the views below.
class QpPageControl : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kDotDiameter = 7;
    static constexpr qreal kDotPitch = 16;   // centre to centre

    explicit QpPageControl(QWidget* parent = nullptr);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);   // kept within 0 .. pages - 1
    QColor pageIndicatorTintColor() const { return m_dot; }
    void setPageIndicatorTintColor(const QColor& color);
    QColor currentPageIndicatorTintColor() const { return m_currentDot; }
    void setCurrentPageIndicatorTintColor(const QColor& color);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides);
    // Where the dot of a page is drawn, in the control's coordinates.
    QRectF dotRect(int page) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int m_pages = 0;
    int m_current = 0;
    QColor m_dot = QpSystemStyle::kPageDot;
    QColor m_currentDot = QpSystemStyle::kLightText;
    bool m_hidesForSinglePage = false;
};
