/*
 * Shows the user's cart as a grouped table with one section per merchant, loaded by a POST whose
 * reply replaces the whole model in m_datas. Each line's select button and counter carry an
 * integer tag that encodes section and row, and the button handlers decode it through lineAtTag to
 * reach the model line. Every change of selection, amount or mode ends in refreshBars, which
 * reloads the table and recomputes the bar buttons and the total. Deleting, moving to favourites
 * and settling each go through a confirm alert or a network request, then reload the cart or push
 * another screen.
 */
#include "CartViewController.h"
#include "QpAlertView.h"
#include "QpApiCart.h"
#include "QpApiFavorite.h"
#include "QpApiOrder.h"
#include "QpAttributedString.h"
#include "QpButton.h"
#include "QpButtonCount.h"
#include "QpCartSelectButton.h"
#include "QpCartTableViewCell.h"
#include "QpCartTableViewFooter.h"
#include "QpCartTableViewHeader.h"
#include "QpClock.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpModelMapper.h"
#include "QpModelOrderGroup.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpSystemStyle.h"
#include "QpProductOrderApplyParams.h"
#include "QpListRefresh.h"
#include "QpRefreshNormalHeader.h"
#include "QpRootFrame.h"
#include "QpScreenLookup.h"
#include "QpScreens.h"
#include "QpUtility.h"
#include "QpScreenRegistry.h"
#include "QpTableView.h"
#include "QpTableViewCellSweepAction.h"
#include "QpTagLabel.h"
#include "QpTypedRequest.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_NAVIGATION(cartNav, QpStoryboards::Cart, CartViewController);
QP_REGISTER_SCREEN(CartViewController, QpStoryboards::Cart);

namespace {
const QString kTitle = u"购物车"_s;
// numberOfRowsInSection caps rows at this value so that a row never reaches the next section's
// tags; for example, section 2, row 5 gives 2005, and lineAtTag decodes it as 2005 / 1000 = 2 and
// 2005 % 1000 = 5.
constexpr int kTagsPerSection = 1000;   // a line's tag: section × 1000 + row
// Heights used by sections that isInvalidSection reports; such a section gets no header view, and
// a footer only when it still has lines.
constexpr qreal kInvalidHeader = 11;
constexpr qreal kCleanFooter = 49;
constexpr qreal kNoFooter = 0.1;
constexpr int kSettleWidth = 110;
constexpr int kSelectAllWidth = 70;
constexpr int kNoticeHeight = 36;
constexpr int kNoticeMaxWidth = 320;

// `head`, then `red` in the brand red, then `tail`.
QpAttributedString redText(const QString& head, const QString& red, const QString& tail) {
    // The colour range starts after `head` and spans `red`; with a 3-character head and a
    // 5-character red part, characters 3 to 7 are coloured.
    QpAttributedString text(head + red + tail);
    QpAttributedString::Attributes attributes;
    attributes.color = QpPalette::kBrandRed;
    text.addAttributes(int(head.size()), int(red.size()), attributes);
    return text;
}

// An empty result makes cellForRowAtIndexPath hide the pay label for that line.
QString payInfo(const QpModelProduct& product) {
    if (product.isThirdPayment && product.isBalancePayment) return u"余额/第三方支付"_s;
    if (product.isBalancePayment) return u"仅余额支付"_s;
    if (product.isThirdPayment) return u"仅第三方支付"_s;
    return {};
}

// A button of the bars: the accent one at 14 points, its title light while there is nothing to act on.
QpButton* barButton(const QString& title, QWidget* parent) {
    // Adds the button to the parent's layout, so the parent must already have one; every bar
    // button shares the settle button's fixed width.
    QpButton* button = QpPage::accentButton(parent, title, QString(), QpPalette::kFontBody);
    button->setTitleColor(QpPalette::kTextLight, QpButton::Disabled);
    button->setFixedWidth(kSettleWidth);
    parent->layout()->addWidget(button);
    return button;
}
}  // namespace

CartViewController::CartViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::Cart.nameString());
}

// Edit mode is the selected state of the edit button, and it is false before viewDidLoad has
// created that button.
bool CartViewController::editing() const { return m_edit && m_edit->isSelected(); }

bool CartViewController::isInvalidSection(int section) const {
    // With no cart loaded, every section counts as invalid, so header and footer code takes the
    // invalid branch.
    return !m_datas || m_datas->getCartMerchantByIndex(section).invalidGroup;
}

void CartViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    m_table = new QpTableView(QpTableView::Style::Grouped, this);
    m_table->setObjectName(u"ibTableView"_s);
    m_table->setSeparatorStyle(QpTableView::SeparatorStyle::SingleLine);
    // The handlers are connected once, when a cell is created. Reused cells read their tag at
    // click time, from the property that cellForRowAtIndexPath sets, so they always act on the
    // line they currently show.
    m_table->registerCell(QpCartTableViewCell::kIdentifier, [this] {
        auto* cell = new QpCartTableViewCell;
        // The guard is checked before the lambdas touch the cell, so they never use a destroyed
        // cell.
        QPointer<QpCartTableViewCell> guard(cell);
        connect(cell->ibSelect(), &QpButton::clicked, this, [this, guard] {
            if (guard) actionSelectCell(guard->ibSelect()->property("tag").toInt());
        });
        // Only ValueChanged events are forwarded; other control events from the counter are
        // ignored.
        connect(cell->ibCount(), &QpControl::actionsSent, this, [this, guard](QpControlEvents events) {
            if (guard && events.testFlag(QpControlEvent::ValueChanged))
                actionCountChange(guard->ibCount()->property("tag").toInt(), guard->ibCount()->number());
        });
        return cell;
    });
    m_table->setDataSource(this);
    m_table->setDelegate(this);

    // Pulling the list, or beginRefreshing in viewWillAppear and the failure placeholder, runs
    // loadCart.
    m_header = QpListRefresh::attach(m_table, this, [this] { loadCart(); });

    m_edit = new QpButton(u"编辑"_s);
    m_edit->setObjectName(u"ibEdit"_s);
    // The selected title shows while edit mode is on.
    m_edit->setTitle(u"完成"_s, QpButton::Selected);
    m_edit->setFontSize(QpPalette::kFontCaption);
    m_edit->setTitleColor(QpPalette::kTextDark);
    m_edit->setFixedSize(44, QpPalette::kBarHeight);
    // Stays hidden until loaded finds at least one line.
    m_edit->hide();
    connect(m_edit, &QpButton::clicked, this, [this] { actionEdit(); });

    // The list, and under it the bar of the mode (settling or editing), above the tab bar.
    m_screenLayout = new QVBoxLayout(this);
    m_screenLayout->setContentsMargins(0, 0, 0, 0);
    m_screenLayout->setSpacing(0);
    m_screenLayout->addWidget(m_table, 1);
    m_settleBar = QpPage::bar(this, QpPalette::kTabBarHeight, u"ibViewSettle"_s);
    auto* settle = static_cast<QHBoxLayout*>(m_settleBar->layout());
    settle->setContentsMargins(0, 0, 0, 0);
    settle->setSpacing(0);
    m_allSelect = QpCartSelectButton::make(m_settleBar);
    m_allSelect->setTitle(u"全选"_s);
    m_allSelect->setFontSize(QpPalette::kFontBody);
    m_allSelect->setTitleColor(QpPalette::kTextDark);
    m_allSelect->setFixedWidth(kSelectAllWidth);
    connect(m_allSelect, &QpButton::clicked, this, [this] { actionSelect(); });
    settle->addWidget(m_allSelect);
    m_sumLabel = QpPage::label(m_settleBar, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::Plain);
    // With an Ignored horizontal policy, a long total does not grow the bar; the label just takes
    // the stretch space left beside the settle button.
    m_sumLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    settle->addWidget(m_sumLabel, 1);
    settle->addSpacing(QpPalette::kMargin);
    m_settle = barButton(u"去结算(0件)"_s, m_settleBar);
    connect(m_settle, &QpButton::clicked, this, [this] { actionSettleUp(); });
    m_screenLayout->addWidget(m_settleBar);

    // The leading stretch pushes the two edit buttons to the right end of the bar.
    m_editBar = QpPage::bar(this, QpPalette::kTabBarHeight, u"ibViewEdit"_s);
    auto* edit = static_cast<QHBoxLayout*>(m_editBar->layout());
    edit->setContentsMargins(0, 0, 0, 0);
    edit->setSpacing(QpPalette::kGapTiny);
    edit->addStretch(1);
    m_allToFav = barButton(u"移入收藏夹"_s, m_editBar);
    m_allToFav->setBackgroundColor(QpPalette::kTextGrey);
    connect(m_allToFav, &QpButton::clicked, this, [this] { actionMoveToFav(); });
    m_allDelete = barButton(u"删除"_s, m_editBar);
    connect(m_allDelete, &QpButton::clicked, this, [this] { actionDelete(); });
    m_screenLayout->addWidget(m_editBar);

    // The notice belongs to no layout; showNotice sets its geometry by hand and raises it over the
    // list.
    m_notice = new QWidget(this);
    m_notice->setObjectName(u"ibViewSelectedInfo"_s);
    m_notice->setAutoFillBackground(true);
    QpPalette::fillBackground(m_notice, QpSystemStyle::kHudBackground);   // as the toast: the list does not show through
    m_noticeLabel = QpPage::label(m_notice, QpPalette::kFontBody, QpPalette::kTextOnAccent, QpPage::Plain);
    m_noticeLabel->setTextAlignment(Qt::AlignCenter);
    (new QHBoxLayout(m_notice))->addWidget(m_noticeLabel);
    m_notice->layout()->setContentsMargins(0, 0, 0, 0);
    m_notice->hide();

    // With no cart yet, both bars end up hidden and the buttons disabled.
    setupEditBars(false);
    refreshBars();
}

void CartViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    // The title the short way (a back arrow only above another screen), with the edit toggle at the right.
    QpNavigationController* nav = navigationController();
    QpNaviItems left = QpNaviItems::empty();
    // A back item appears only when this screen sits on top of at least one other controller.
    if (nav && nav->viewControllers().size() >= 2) left = QpNaviItems{QpNaviItemCode::Back};
    setNavigationTitle(QpNaviTitle(kTitle), QpNaviTitleStyle::Text, QpNaviBackItem(0), left, QpNaviItems{QpNaviItem(m_edit)});
    hideTabBar(m_hideTabBar);
    // No room is kept for the tab bar when it is hidden or there is no window root; layoutBars and
    // showNotice both read this value.
    m_tabHeight = m_hideTabBar || !QpRootFrame::windowRoot() ? 0 : QpPalette::kTabBarHeight;
    layoutBars();
    // Each appearance resets the all-selected state before the cart is fetched again.
    if (m_datas) m_datas->setIsAllSelected(false);
    refreshBars();
    m_header->beginRefreshing();
}

// The list and its bar leave the tab bar's room at the bottom.
void CartViewController::layoutBars() {
    m_screenLayout->setContentsMargins(0, 0, 0, m_tabHeight);
}

// --- Loading -------------------------------------------------------------------------------------

void CartViewController::loadCart() {
    // The request has an empty body; the reply replaces m_datas as a whole.
    QpNetworking::instance()->POST(QpApiCart::kGetCartList, QJsonObject(),
        guarded([this](const QpModelRef<QpModelCartList>& list, const QpError& error, const QpResponse& response) {
            // Refreshing ends on every reply, before either branch.
            m_header->endRefreshing();
            if (error || response.handled()) {
                // On any failure the cart is dropped, so the table shows no sections and
                // loaded(false) shows the network failure placeholder.
                m_datas = {};
                loaded(false);
                return;
            }
            m_datas = list;
            loaded(true);
        }));
}

void CartViewController::loaded(bool ok) {
    // Done before the check below, so the table never shows rows of the previous cart.
    m_table->reloadData();
    refreshBars();
    bool anyLine = false;
    if (ok)
        for (qsizetype s = 0; s < m_datas->getCartMerchantCount(); ++s)
            anyLine = anyLine || m_datas->getCartMerchantByIndex(s).getCartCounts() > 0;
    // A cart whose groups all have zero lines counts as empty, the same as one with no groups.
    if (anyLine) {
        m_edit->show();
        setupEditBars(false);
        clearListTypeView(m_table);
        return;
    }
    // An empty or failed cart leaves edit mode, which hides both bars.
    setupEditBars(true);
    m_edit->hide();
    // The placeholder callbacks may run after this controller is gone, so they hold a guarded
    // pointer.
    QPointer<CartViewController> self(this);
    if (ok) {
        addListTypeView(m_table, 1, u"ic_gwc_shopping"_s, u"您的购物车空空如也"_s, u"随便逛逛吧"_s, [self] {
            // Pushed on the selected tab's stack, not on this screen's own navigation controller.
            if (self) self->push(QpScreens::ProductList, {}, true);
        });
    } else {
        addListTypeView(m_table, 0, u"ic_nosignal"_s, u"网络请求失败"_s, u"点击屏幕，重新加载"_s, [self] {
            if (self) self->m_header->beginRefreshing();
        });
    }
}

// --- Bars ----------------------------------------------------------------------------------------

void CartViewController::setupEditBars(bool leaveEdit) {
    // Clearing edit mode first makes the editing() checks below see the new mode.
    if (leaveEdit) m_edit->setSelected(false);
    bool anyLine = false;
    if (m_datas)
        for (qsizetype s = 0; s < m_datas->getCartMerchantCount(); ++s)
            anyLine = anyLine || m_datas->getCartMerchantByIndex(s).getCartCounts() > 0;
    // When lines exist, exactly one bar shows for the current mode; when none exist, neither bar
    // shows.
    m_settleBar->setVisible(anyLine && !editing());
    m_editBar->setVisible(anyLine && editing());
    // Any change of mode resets the all-selected state.
    if (m_datas) m_datas->setIsAllSelected(false);
    layoutBars();
    refreshBars();
}

void CartViewController::refreshBars() {
    // For example, 3 selected pieces give the title "去结算(3件)" and enable all three buttons, while
    // 0 disables them.
    const quint64 pieces = m_datas ? m_datas->getCartSelectedCounts() : 0;
    m_allSelect->setSelected(m_datas && m_datas->isAllSelected());
    // Reloading makes the cells and the freshly built headers show the new selection.
    m_table->reloadData();
    m_settle->setEnabled(pieces > 0);
    m_allToFav->setEnabled(pieces > 0);
    m_allDelete->setEnabled(pieces > 0);
    m_settle->setTitle(u"去结算(%1件)"_s.arg(pieces));
    setAttributedText(m_sumLabel, redText(u"合计:"_s, (m_datas ? m_datas->getCartSelectedMonney() : QpMoney()).toString(),
                                          u"  不含运费"_s));
}

void CartViewController::actionEdit() {
    m_edit->setSelected(!m_edit->isSelected());
    setupEditBars(false);
}

// --- Selection -----------------------------------------------------------------------------------

QpModelCartItem* CartViewController::lineAtTag(int tag) const {
    // Returns null when no cart is loaded or the tag is negative.
    if (!m_datas || tag < 0) return nullptr;
    return m_datas->getCartItemByIndexPath(tag / kTagsPerSection, tag % kTagsPerSection);
}

QString CartViewController::ruleBroken(const QpModelCartItem& item, int section) const {
    // Dereferences m_datas, so callers must check it first; handleSelectedCartItem does.
    const QpModelCartList& cart = *m_datas;
    const QpNumber selectedMerchant = cart.getSelectedMerchantId();
    const QpModelCartMerchant& group = cart.getCartMerchantByIndex(section);
    // Once a merchant is selected, a line from an invalid group, from a group without an id, or
    // from a group whose id differs (compared as doubles) is refused.
    if (selectedMerchant.has() &&
        (group.invalidGroup || !group.merchantId.has() || group.merchantId.toDouble() != selectedMerchant.toDouble()))
        return u"您只能选择一个商户的商品进行结算"_s;
    const bool post = cart.getSelectedCanPost(), pickUp = cart.getSelectedCanPickup();
    const bool linePost = item.canPost(), linePickUp = item.canPickUp();
    // A line refused here offers only the other way; a line that offers both ways, or a selection
    // that allows both, always passes.
    if ((post && !pickUp && linePickUp && !linePost) || (pickUp && !post && linePost && !linePickUp))
        return u"您只能选择相同配送方式的商品进行结算"_s;
    // When the selection allows cash on delivery and the line offers it too, the payment rule is
    // skipped.
    if (cart.getSelectedCanCashOnDelivery() && item.product->cashOnDelivery) return {};
    const bool balance = cart.getSelectedCanBanlancePay(), third = cart.getSelectedCanThirdPay();
    const bool lineBalance = item.product->isBalancePayment, lineThird = item.product->isThirdPayment;
    // This uses the same pattern as the delivery rule; for example, a balance-only selection
    // refuses a line that offers only third-party payment.
    if ((balance && !third && lineThird && !lineBalance) || (third && !balance && lineBalance && !lineThird))
        return u"您只能选择一种支付方式的商品进行结算"_s;
    return {};
}

void CartViewController::handleSelectedCartItem(QpModelCartItem* item, int section, bool selected) {
    if (!item || !m_datas) return;
    // Deselecting is never checked, and in edit mode any line can be selected for deleting or
    // moving.
    if (selected && !editing()) {
        const QString broken = ruleBroken(*item, section);
        if (!broken.isEmpty()) {
            // The line keeps its old state, and the bars are not refreshed.
            showNotice(broken);
            return;
        }
    }
    item->selected = selected;
    refreshBars();
}

void CartViewController::showNotice(const QString& text) {
    // Texts that arrive while a notice is visible are dropped, not queued.
    if (!m_notice->isHidden()) return;   // one text at a time
    m_noticeLabel->setText(text);
    // Centred over the list, a margin above the bar's place.
    const int noticeWidth = qMin(width() - 2 * QpPalette::kMarginWide, kNoticeMaxWidth);
    // This is the top of the bar: the screen height minus the tab room and the bar height.
    const int barTop = height() - m_tabHeight - QpPalette::kTabBarHeight;
    m_notice->setGeometry((width() - noticeWidth) / 2, barTop - kNoticeHeight - QpPalette::kMarginWide, noticeWidth, kNoticeHeight);
    m_notice->show();
    m_notice->raise();
    QPointer<QWidget> notice(m_notice);
    // Hides the notice after kNoticeMs, 3000 ms; only after that can the next notice show.
    QpDispatch::after(kNoticeMs, this, [notice] {
        if (notice) notice->hide();
    });
}

void CartViewController::actionSelect() {
    if (!m_datas) return;
    // Toggles the whole selection without the three rules.
    m_datas->setIsAllSelected(!m_datas->isAllSelected());
    refreshBars();
}

void CartViewController::actionHeaderSelect(int section) {
    if (!m_datas || section < 0 || section >= m_datas->getCartMerchantCount()) return;
    const QpModelCartMerchant& group = m_datas->getCartMerchantByIndex(section);
    // The target state is the opposite of the group's current one. Each line then goes through
    // handleSelectedCartItem, so outside edit mode lines that break a rule stay unselected, and
    // only the first refusal's notice shows.
    const bool select = !group.selected();
    for (qsizetype row = 0; row < group.getCartCounts(); ++row)
        handleSelectedCartItem(group.line(row), section, select);
}

void CartViewController::actionSelectCell(int tag) {
    QpModelCartItem* item = lineAtTag(tag);
    if (!item) return;
    // The section for the rules comes from the tag's thousands part.
    handleSelectedCartItem(item, tag / kTagsPerSection, !item->selected);
}

// --- Amount --------------------------------------------------------------------------------------

void CartViewController::actionCountChange(int tag, quint64 amount) {
    QpModelCartItem* item = lineAtTag(tag);
    if (!item) return;
    // The id is copied out because the line itself may be gone when the reply arrives.
    const QpNumber cartId = item->cart->cartId;
    // The counter already shows the new amount; the model changes only when the server accepts it.
    loadingShow();
    QpNetworking::instance()->POST(QpApiCart::kModifyCartAmount, {{u"cartId"_s, cartId.json()}, {u"amount"_s, qint64(amount)}},
        guarded([this, cartId, amount](const QpModelRef<QpModelPkgBase>&, const QpError& error, const QpResponse& response) {
            loadingHide();
            // The line is found again by its cart id: the cart may have been reloaded meanwhile.
            QpModelCartItem* line = nullptr;
            // Both loops stop at the first line whose cart id matches.
            for (qsizetype s = 0; m_datas && !line && s < m_datas->getCartMerchantCount(); ++s)
                for (qsizetype r = 0; !line && r < m_datas->getCartMerchantByIndex(s).getCartCounts(); ++r)
                    if (QpModelCartItem* candidate = m_datas->getCartItemByIndexPath(s, r); candidate && candidate->cart->cartId == cartId)
                        line = candidate;
            // When the line is not found, no model line is written.
            if (!error && !response.handled() && line) line->cart.edit().amount = amount;
            refreshBars();   // a refused change shows the line's amount again
        }));
}

// --- Deleting and moving -------------------------------------------------------------------------

void CartViewController::confirm(const QString& message, std::function<void()> action) {
    QPointer<CartViewController> self(this);
    // Index 1 is the confirm button; the cancel button and a destroyed controller both skip the
    // action.
    QpAlertView::alert(u"提示"_s, message, u"取消"_s, {u"确认"_s})->show([self, action](int index) {
        if (self && index == 1) action();
    });
}

void CartViewController::actionDelete() {
    confirm(u"您将删除商品，删除后不会恢复"_s, [this] {
        // The ids come from the model at confirm time, so they cover the selection as it is then.
        if (m_datas) deleteCarts(m_datas->getSelectedCartIds());
    });
}

void CartViewController::actionMoveToFav() {
    confirm(u"您将商品移入到收藏"_s, [this] {
        // The favourites request goes first; only its success deletes the same lines from the
        // cart.
        if (m_datas) moveToFavorites(m_datas->getSelectedProductIds(), m_datas->getSelectedCartIds());
    });
}

void CartViewController::actionClean() {
    confirm(u"是否清空失效商品"_s, [this] {
        // Deletes every line that the model lists as invalid, whatever is selected.
        if (m_datas) deleteCarts(m_datas->getInvalidCartIds());
    });
}

void CartViewController::tableView(QpTableView*, QpTableViewCell* cell, int swipeActionIndex, const QString&) {
    auto* line = qobject_cast<QpCartTableViewCell*>(cell);
    if (!line) return;
    // The cell's tag identifies the line; a cell that shows no line gets no alert.
    const int tag = line->ibSelect()->property("tag").toInt();
    if (!lineAtTag(tag)) return;
    // Index 0 and 1 follow the order of the actions given to setSweepTableview in
    // cellForRowAtIndexPath: favourite, then delete.
    if (swipeActionIndex == 0) {
        confirm(u"您将将商品移入收藏夹"_s, [this, tag] {
            // The line is looked up again on confirm, and nothing is sent when the tag no longer
            // resolves.
            if (const QpModelCartItem* item = lineAtTag(tag))
                moveToFavorites(item->product->productId.toString(), item->cart->cartId.toString());
        });
    } else if (swipeActionIndex == 1) {
        confirm(u"您将删除商品，删除后不会恢复"_s, [this, tag] {
            if (const QpModelCartItem* item = lineAtTag(tag)) deleteCarts(item->cart->cartId.toString());
        });
    }
}

void CartViewController::deleteCarts(const QString& cartIds) {
    loadingShow();
    // On success the whole cart is reloaded; on failure the list stays as it is.
    QpNetworking::instance()->POST(QpApiCart::kDelCarts, {{u"cartIds"_s, cartIds}},
        guarded([this](const QpModelRef<QpModelPkgBase>&, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            loadCart();
        }));
}

void CartViewController::moveToFavorites(const QString& productIds, const QString& cartIds) {
    loadingShow();
    QpNetworking::instance()->POST(QpApiFavorite::kAddFavoriteProduct, {{u"productIds"_s, productIds}},
        guarded([this, cartIds](const QpModelRef<QpModelPkgBase>&, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;   // nothing is deleted when the favourites refused
            deleteCarts(cartIds);
        }));
}

// --- Settling and opening ------------------------------------------------------------------------

void CartViewController::actionSettleUp() {
    if (!m_datas) return;
    QpProductOrderApplyParams params;
    // Collects every selected line, in section and row order, into one apply request.
    for (qsizetype s = 0; s < m_datas->getCartMerchantCount(); ++s) {
        for (qsizetype r = 0; r < m_datas->getCartMerchantByIndex(s).getCartCounts(); ++r) {
            const QpModelCartItem* item = m_datas->getCartItemByIndexPath(s, r);
            if (!item || !item->selected) continue;
            // Each entry carries the line's detail, price, amount and cart id; the product id is
            // set on the next line.
            auto line = QpProductOrderApplyParamsItemFromBuyNow::line(*item->productDetail, QpValue(item->getCartItemPrice()),
                                                                      item->cart->amount, item->cart->cartId);
            line.productId = item->product->productId;
            params.products.append(QpModelRef<QpProductOrderApplyParamsItemFromBuyNow>(line));
        }
    }
    loadingShow();
    QpNetworking::instance()->POST(QpApiOrder::kApplyOrderFromOnline, QpModelMapper::toJson(params),
        guarded([this](const QpModelRef<QpModelOrderGroup>& answer, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            QpModelRef<QpModelOrderGroup> group = answer;
            // Before the push, the order's receipt is set to 2 when the answer's group has receipt
            // set, and to 1 otherwise.
            group.edit().order.edit().receipt = QpNumber(group->receipt ? 2 : 1);
            push(QpScreens::OrderConfirm, {{u"orderGroup"_s, QVariant::fromValue(group)}});
        }));
}

void CartViewController::push(const QpScreenId& screen, const QVariantMap& inputs, bool onFrameStack) {
    // onFrameStack picks the selected tab's stack; otherwise this screen's own navigation
    // controller is used.
    QpPushScreen(onFrameStack ? QpSelectedTabStack(this) : navigationController(), screen, inputs);
}

void CartViewController::actionHeaderClick(int section) {
    // Invalid sections, and a missing cart, open no merchant page.
    if (!m_datas || isInvalidSection(section)) return;
    push(QpScreens::MerchantDetail,
         {{u"merchantId"_s, m_datas->getCartMerchantByIndex(section).merchantId.json().toVariant()}});
}

void CartViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    // The row is deselected at once, and lines whose isvalid is false open nothing.
    tableView->deselectRowAtIndexPath(indexPath, true);
    const QpModelCartItem* item = m_datas ? m_datas->getCartItemByIndexPath(indexPath.section, indexPath.row) : nullptr;
    if (!item || !item->isvalid) return;
    push(QpScreens::ProductDetail,
         {{u"productId"_s, item->product->productId.json().toVariant()}});
}

// --- Table ---------------------------------------------------------------------------------------

int CartViewController::numberOfSectionsInTableView(QpTableView*) {
    return m_datas ? int(m_datas->getCartMerchantCount()) : 0;
}

int CartViewController::numberOfRowsInSection(QpTableView*, int section) {
    if (!m_datas) return 0;
    // Lines beyond kTagsPerSection are not shown, which keeps every tag decodable.
    return int(qMin<qsizetype>(m_datas->getCartMerchantByIndex(section).getCartCounts(), kTagsPerSection));
}

QpTableViewCell* CartViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    // The cast relies on this identifier being registered with the QpCartTableViewCell factory in
    // viewDidLoad.
    auto* cell = static_cast<QpCartTableViewCell*>(tableView->dequeueReusableCell(QpCartTableViewCell::kIdentifier, indexPath));
    const QpModelCartItem* item = m_datas ? m_datas->getCartItemByIndexPath(indexPath.section, indexPath.row) : nullptr;
    // Without a model line, the cell is returned as dequeued, without its tag being set.
    if (!item) return cell;
    const int tag = indexPath.section * kTagsPerSection + indexPath.row;
    const QpModelProduct& product = *item->product;
    // Cleared first, so a reused cell does not show the previous line's image while the new one
    // loads.
    cell->ibImage()->setImage(QImage());
    cacheImageWithURL(cell->ibImage(), product.imageUrl.toString(), QImage());
    const QString pay = payInfo(product);
    cell->ibPayInfo()->setText(pay);
    cell->ibPayInfo()->setVisible(!pay.isEmpty());
    cell->ibDesc()->setText(QpSafeString(item->desc.toString()));
    cell->ibTitle()->setText(product.productName.toString());
    cell->ibDetail()->setText(QpSafeString(product.introduction.toString()));
    // The price shows only when the product's listStyle is 1.
    cell->ibPrice()->setText(product.listStyle.toLongLong() == 1 ? item->cartItemPrice().toString() : QString());
    // Negative minimum or maximum counts are clamped to 0, so they do not wrap to huge unsigned
    // values.
    cell->ibCount()->setNumberMin(quint64(qMax<qint64>(0, item->productDetail->minCount.toLongLong())));
    cell->ibCount()->setNumberMax(quint64(qMax<qint64>(0, item->productDetail->maxCount.toLongLong())));
    cell->ibCount()->setNumber(item->cart->amount);
    // Both controls carry the same tag, which the factory's connections read on each click or
    // change.
    cell->ibCount()->setProperty("tag", tag);
    cell->ibSelect()->setProperty("tag", tag);
    cell->ibSelect()->setSelected(item->selected);
    // Lines of invalid sections cannot be selected by their button.
    cell->ibSelect()->setEnabled(!isInvalidSection(indexPath.section));
    cell->ibTagLabel()->setTags({u"快"_s, u"提"_s}, {item->canPost(), item->canPickUp()});
    // The order of the actions here gives the swipe index that the swipe handler switches on.
    setSweepTableview(cell, tableView, {}, {kFavoriteAction, kDeleteAction});
    return cell;
}

qreal CartViewController::heightForRowAtIndexPath(QpTableView*, const QpIndexPath& indexPath) {
    const QpModelCartItem* item = m_datas ? m_datas->getCartItemByIndexPath(indexPath.section, indexPath.row) : nullptr;
    // Lines with a non-blank description get the taller row.
    return item && !QpIsBlank(item->desc.toString()) ? QpCartTableViewCell::kHeightWithDesc
                                                                  : QpCartTableViewCell::kHeight;
}

qreal CartViewController::heightForHeaderInSection(QpTableView*, int section) {
    return isInvalidSection(section) ? kInvalidHeader : QpCartTableViewHeader::kHeight;
}

qreal CartViewController::heightForFooterInSection(QpTableView*, int section) {
    if (!isInvalidSection(section)) return QpCartTableViewFooter::kHeight;
    // An invalid section with lines gets room for the clean button; otherwise the footer height is
    // kNoFooter, and viewForFooterInSection returns null.
    return m_datas && m_datas->getCartMerchantByIndex(section).getCartCounts() > 0 ? kCleanFooter : kNoFooter;
}

QWidget* CartViewController::viewForHeaderInSection(QpTableView*, int section) {
    // A new header is built on each call, and the section is captured by value for its buttons.
    if (isInvalidSection(section)) return nullptr;
    const QpModelCartMerchant& group = m_datas->getCartMerchantByIndex(section);
    auto* header = new QpCartTableViewHeader;
    header->ibName()->setText(group.merchantName.toString());
    header->ibSelect()->setSelected(group.selected());
    connect(header->ibSelect(), &QpButton::clicked, this, [this, section] { actionHeaderSelect(section); });
    connect(header->ibClick(), &QpButton::clicked, this, [this, section] { actionHeaderClick(section); });
    return header;
}

QWidget* CartViewController::viewForFooterInSection(QpTableView* tableView, int section) {
    if (!m_datas) return nullptr;
    const QpModelCartMerchant& group = m_datas->getCartMerchantByIndex(section);
    if (isInvalidSection(section)) {
        if (group.getCartCounts() == 0) return nullptr;
        auto* clean = new QWidget;
        clean->setAutoFillBackground(true);
        QpPalette::fillBackground(clean, QpPalette::kWhite);
        auto* button = new QpButton(u"清空失效商品"_s, clean);
        button->setObjectName(u"cleanButton"_s);
        button->setFontSize(QpPalette::kFontBody);
        button->setTitleColor(QpPalette::kBrandRed);
        // The footer has no layout, so the button's geometry is set by hand to the table's width
        // and the footer height.
        button->setGeometry(0, 0, tableView->width(), int(kCleanFooter));
        connect(button, &QpButton::clicked, this, [this] { actionClean(); });
        return clean;
    }
    auto* footer = new QpCartTableViewFooter;
    // For example, a group of 3 pieces reads "共3件商品 " followed by the red "合计:" and the group's
    // money.
    setAttributedText(footer->ibDetail(), redText(u"共%1件商品 "_s.arg(group.getCartItemCount()),
                                                  u"合计:"_s + group.getCartItemMoney().toString(), {}));
    return footer;
}
