#pragma once
#include "QpBaseViewController.h"
#include "QpModelCartList.h"
#include "QpModelRef.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"
#include "QpTableViewSweepActionDelegate.h"

class QVBoxLayout;
class QpButton;
class QpLabel;
class QpRefreshNormalHeader;
class QpTableView;

// "购物车": the user's cart lines grouped by merchant, the invalid lines last. Lines are selected under
// three rules (one merchant, one delivery way, one payment way) outside edit mode; the settle bar
// prepares an order of the selection, the edit bar deletes the selection or moves it to the favourites.
// The root of the cart tab, and pushed by the product page with hideTabBar.
class CartViewController : public QpBaseViewController,
                           public QpTableViewDataSource,
                           public QpTableViewDelegate,
                           public QpTableViewSweepActionDelegate {
    Q_OBJECT
    Q_PROPERTY(bool hideTabBar READ hideTabBarInput WRITE setHideTabBarInput)
public:
    static inline const QString kFavoriteAction = QStringLiteral("移入\n收藏夹");
    static inline const QString kDeleteAction = QStringLiteral("删除");
    static constexpr qint64 kNoticeMs = 3000;

    explicit CartViewController(QWidget* parent = nullptr);

    bool hideTabBarInput() const { return m_hideTabBar; }
    void setHideTabBarInput(bool hide) { m_hideTabBar = hide; }
    const QpModelCartList* datas() const { return m_datas.get(); }

    QpTableView* ibTableView() const { return m_table; }
    QpButton* ibEdit() const { return m_edit; }
    QWidget* ibViewSettle() const { return m_settleBar; }
    QpButton* ibAllSelect() const { return m_allSelect; }
    QpLabel* ibAllSettleUpInfo() const { return m_sumLabel; }
    QpButton* ibSettleUp() const { return m_settle; }
    QWidget* ibViewEdit() const { return m_editBar; }
    QpButton* ibAllToFav() const { return m_allToFav; }
    QpButton* ibAllDelete() const { return m_allDelete; }
    QWidget* ibViewSelectedInfo() const { return m_notice; }
    QpLabel* ibSelectedInfo() const { return m_noticeLabel; }
    int icTabHeight() const { return m_tabHeight; }

    // The user's actions (the buttons call these; tests may too).
    void actionEdit();
    void actionSelect();
    void actionHeaderSelect(int section);
    void actionHeaderClick(int section);
    void actionSelectCell(int tag);
    void actionCountChange(int tag, quint64 amount);
    void actionSettleUp();
    void actionDelete();
    void actionMoveToFav();
    void actionClean();
    // Selects or deselects one line; a selection outside edit mode passes the three rules first.
    void handleSelectedCartItem(QpModelCartItem* item, int section, bool selected);
    // Loads the cart (the refresh header's action).
    void loadCart();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfSectionsInTableView(QpTableView* tableView) override;
    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForHeaderInSection(QpTableView* tableView, int section) override;
    qreal heightForFooterInSection(QpTableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(QpTableView* tableView, int section) override;
    QWidget* viewForFooterInSection(QpTableView* tableView, int section) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    void tableView(QpTableView* tableView, QpTableViewCell* cell, int swipeActionIndex, const QString& title) override;

private:
    bool editing() const;
    bool isInvalidSection(int section) const;
    QpModelCartItem* lineAtTag(int tag) const;
    // The text of the first of the three rules the line breaks against the selection; empty when none.
    QString ruleBroken(const QpModelCartItem& item, int section) const;
    void showNotice(const QString& text);
    void refreshBars();
    void setupEditBars(bool leaveEdit);
    void loaded(bool ok);
    void confirm(const QString& message, std::function<void()> action);
    void deleteCarts(const QString& cartIds);
    void moveToFavorites(const QString& productIds, const QString& cartIds);
    void push(const QpScreenId& screen, const QVariantMap& inputs, bool onFrameStack = false);
    void layoutBars();

    QpModelRef<QpModelCartList> m_datas;
    bool m_hideTabBar = false;
    int m_tabHeight = 0;
    QpTableView* m_table = nullptr;
    QpRefreshNormalHeader* m_header = nullptr;
    QpButton* m_edit = nullptr;
    QVBoxLayout* m_screenLayout = nullptr;
    QWidget* m_settleBar = nullptr;
    QpButton* m_allSelect = nullptr;
    QpLabel* m_sumLabel = nullptr;
    QpButton* m_settle = nullptr;
    QWidget* m_editBar = nullptr;
    QpButton* m_allToFav = nullptr;
    QpButton* m_allDelete = nullptr;
    QWidget* m_notice = nullptr;
    QpLabel* m_noticeLabel = nullptr;
};
