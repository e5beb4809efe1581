#pragma once
#include "QpModelHomeMiddleAdItem.h"
#include "QpModelRef.h"
#include "QpTableViewCell.h"
#include <QList>
#include <QRectF>

class QpButton;
class QpImageView;
class QpLabel;
class QpModelHomeAdItem;

class QpADTypeViewTableViewCell;

// Told which advertisement of a block was tapped (the block's owner routes it).
class QpHomeAdvertTapDelegate {
public:
    virtual ~QpHomeAdvertTapDelegate() = default;
    virtual void advertTapped(QpADTypeViewTableViewCell* cell, int index) = 0;
};

// A home advertisement block drawn by its template: an optional 30-point title bar over picture
// slots (tag 1000 + i shows advertisement i). Only slots that hold an advertisement take taps.
class QpADTypeViewTableViewCell : public QpTableViewCell {
    Q_OBJECT
public:
    static constexpr int kSlotTagBase = 1000;
    static constexpr int kTitleBarHeight = 30;

    explicit QpADTypeViewTableViewCell(const QString& reuseIdentifier);

    // The reuse identifier of a template code ("OneViewCell" for codes it does not know).
    static QString identifierForTemplate(int templateCode);
    static QStringList identifiers();
    // The row height of a block on a screen `width` wide, title bar included.
    static qreal heightFor(int templateCode, bool isHeader, qreal width);
    // The slots of a template as fractions of the picture area.
    static QList<QRectF> slotsFor(const QString& identifier);

    void setDelegate(QpHomeAdvertTapDelegate* delegate) { m_delegate = delegate; }
    void configCellWithAdv(const QpModelRef<QpModelHomeMiddleAdItem>& adv);
    void initCellImage();
    QpModelRef<QpModelHomeMiddleAdItem> adv() const { return m_adv; }
    QWidget* adView() const { return m_adView; }
    QWidget* headerView() const { return m_headerView; }
    QpLabel* adTitleLable() const { return m_titleLabel; }
    int headerViewHeight() const { return m_headerHeight; }
    QpImageView* slot(int index) const { return m_slots.value(index); }
    // A tap on slot `index`, as its recognizer reports it.
    void handleTap(int index);
    void moreButtonClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutParts();

    QpHomeAdvertTapDelegate* m_delegate = nullptr;
    QpModelRef<QpModelHomeMiddleAdItem> m_adv;
    QWidget* m_headerView = nullptr;
    QpLabel* m_titleLabel = nullptr;
    QWidget* m_adView = nullptr;
    QList<QpImageView*> m_slots;
    QList<QRectF> m_slotRects;
    int m_headerHeight = 0;
    int m_tappable = 0;   // slots 0..m_tappable-1 hold an advertisement
};
