/*
 * Serves as the base for recharge screens built on a form table. It sends requests with
 * rechargeType(), calls initTableView once the option list arrives, and calls optionTapped for a
 * chosen option. The wallet answer stores m_wallet and reloads the table; the footer then shows
 * the wallet's total and an option grid whose options need both the wallet and the list's limit.
 * The order-notification observer exists only while the screen is visible. sendRecharge posts one
 * recharge at a time, refuses a path and body whose earlier outcome was unknown, and opens the
 * order detail once an order comes back.
 */
#include "QpRechargeBaseViewController.h"
#include "QpFormTable.h"

#include "QpApiMerchant.h"
#include "QpApiWallet.h"
#include "QpAutoKeyboard.h"
#include "QpCallSuccess.h"
#include "QpFormValue.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpMessageStore.h"
#include "QpNetworking.h"
#include "QpNotificationCenter.h"
#include "QpOrderModle.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpPop.h"
#include "QpRechargeOptionGrid.h"
#include "QpScreenLookup.h"
#include "QpTableLayout.h"
#include "QpTableView.h"
#include "QpUtility.h"
#include "QpViewTag.h"

#include <QJsonDocument>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

const QString QpRechargeBaseViewController::kFooterReuse = u"footer"_s;

namespace {

constexpr int kBalanceTag = 11;
constexpr int kDialogSide = 20;

// The footer: the balance line (label tagged 11) over the option grid.
class RechargeFooter : public QWidget {
public:
    RechargeFooter() {
        setObjectName(u"rechargeFooter"_s);
        QpPalette::fillBackground(this, QpPalette::kWhite);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        balance = QpPage::label(this, QpPalette::kFontBody, QpPalette::kTextGrey, QpPage::Plain, u"balanceLine"_s);
        QpViewTag::setTag(balance, kBalanceTag);
        // The fixed height is the same kBalanceLineHeight that footerHeight counts, so the grid
        // starts right below the balance line.
        balance->setFixedHeight(QpRechargeBaseViewController::kBalanceLineHeight);
        balance->setContentsMargins(QpPalette::kMarginWide - 5, 0, QpPalette::kMarginWide - 5, 0);
        column->addWidget(balance);
        grid = new QpRechargeOptionGrid(this);
        column->addWidget(grid);
        column->addStretch();
    }
    QpLabel* balance = nullptr;
    QpRechargeOptionGrid* grid = nullptr;
};

}  // namespace

QpRechargeBaseViewController::QpRechargeBaseViewController(QWidget* parent) : QpBaseViewController(parent) {}

void QpRechargeBaseViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    m_tableView = QpFormTable::make(this, this);
    // Each footer the table asks for under kFooterReuse is a new RechargeFooter, which footerReuse
    // then fills.
    m_tableView->registerHeaderFooterView(kFooterReuse, [] { return new RechargeFooter; });
}

void QpRechargeBaseViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    AutoKeyboard(m_tableView);
    QpNotificationCenter& center = QpNotificationCenter::defaultCenter();
    // Removing before adding keeps a single observer however many times the screen appears.
    center.removeObserver(this, QpMessageStore::kOrderNotification);
    center.addObserver(this, QpMessageStore::kOrderNotification, [this](const QpNotification&) { orderNotice(); });
}

void QpRechargeBaseViewController::viewWillDisappear(bool animated) {
    QpBaseViewController::viewWillDisappear(animated);
    EndAutoKeyboard(m_tableView);
    // Paired with viewWillAppear, so order notices are not handled while the screen is away.
    QpNotificationCenter::defaultCenter().removeObserver(this, QpMessageStore::kOrderNotification);
}

// --- requests -------------------------------------------------------------------------------------

void QpRechargeBaseViewController::netGetMerchantList(
    std::function<void(const QpModelRef<QpModelMerchantListByRecharge>&)> handle) {
    const QJsonObject body{{u"rechargeType"_s, rechargeType()}, {u"keyward"_s, u""_s}, {u"startIdx"_s, 0}, {u"pageSize"_s, 0}};
    loadingShow();
    QpNetworking::instance()->POST(QpApiMerchant::kGetMerchantsByRecharge, body,
        guarded([this, handle](const QpModelRef<QpModelMerchantListByRecharge>& merchants, const QpError& error,
                               const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            // The caller's handler runs only on success, and a null handler is allowed.
            if (handle) handle(merchants);
        }));
}

void QpRechargeBaseViewController::netGetOptionList(const QJsonValue& merchantId) {
    loadingShow();
    QpNetworking::instance()->POST(QpApiWallet::kGetRechargeOptions,
                                   QJsonObject{{u"merchantId"_s, merchantId}, {u"rechargeType"_s, rechargeType()}},
        guarded([this](const QpModelRef<QpModelRechargeOptionList>& options, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            // Stored before initTableView, because footerHeight and footerReuse read
            // m_options->list.
            m_options = options;
            initTableView();
        }));
}

void QpRechargeBaseViewController::netWalfear(const QJsonValue& merchantId) {
    loadingShow();
    QpNetworking::instance()->POST(QpApiWallet::kGetWallet, QJsonObject{{u"merchantId"_s, merchantId}},
        guarded([this](const QpModelRef<QpModelMyWallet>& wallet, const QpError& error, const QpResponse& response) {
            loadingHide();
            // Any answer clears the wallet: a failed one leaves every option unavailable.
            m_wallet = {};
            if (error || response.handled()) return;
            m_wallet = wallet;
            // The reload makes footerReuse redraw the balance and apply the grid rule again with
            // the new wallet.
            m_tableView->reloadData();
        }));
}

// --- options and the footer -----------------------------------------------------------------------

bool QpRechargeBaseViewController::isOptionAvailable(const QpModelRechargeOption& option) const {
    // With no wallet, no option is available.
    if (!m_wallet) return false;
    const QpMoney sale = option.salePrice.money();
    // For example, with a total of 100 and a limit of 200, a sale price of 80 passes and 150 fails
    // on the wallet; with a total of 300, a price of 250 fails on the limit.
    return m_wallet->total.money() >= sale && sale <= m_options->maxRechargeMoney.money();
}

QString QpRechargeBaseViewController::balanceText() const {
    // With no wallet or no total, the balance shows "0".
    if (!m_wallet || !m_wallet->total.has()) return u"0"_s;
    return m_wallet->total.money().toString();
}

int QpRechargeBaseViewController::footerHeight(bool withOptions) const {
    if (!withOptions) return kBalanceLineHeight;
    // The grid's height for the list's option count, plus the balance line.
    return QpRechargeOptionGrid::heightFor(m_options->list.size()) + kBalanceLineHeight;
}

void QpRechargeBaseViewController::footerReuse(QpTableView*, QWidget* footer, const QString& reuse, const QString&, int) {
    auto* view = dynamic_cast<RechargeFooter*>(footer);
    // Any other reuse id, or a widget of another type, is left untouched.
    if (reuse != kFooterReuse || !view) return;
    // The footer filled last becomes m_balance and m_grid.
    m_balance = view->balance;
    m_grid = view->grid;
    const QString caption = u"可用积分余额: "_s;
    // The caption's length marks where the grey text ends and the red balance begins.
    setLableString(view->balance, caption + balanceText(), QpPalette::kTextGrey, int(caption.size()),
                   QpPalette::font(QpPalette::kFontBody), QpPalette::kBrandRed, QpPalette::font(QpPalette::kFontBody));
    view->grid->setRule([this](const QpModelRechargeOption& option) { return isOptionAvailable(option); });
    view->grid->setChoice([this](int index) { tapOption(index); });
    view->grid->setOptions(m_options->list);
}

void QpRechargeBaseViewController::tapOption(int index) {
    const QpModelRechargeOption& option = m_options->list.at(index);
    if (index < 0 || index >= m_options->list.size() || !isOptionAvailable(option)) return;
    // optionTapped sees only options inside the list that pass isOptionAvailable.
    optionTapped(option);
}

// --- the form -------------------------------------------------------------------------------------

QpFormValue QpRechargeBaseViewController::merchantSection(const QString& title, const QString& image, bool indicator,
                                                          const QString& prompt) {
    QpFormValue merchant = QpFormValue::dictionary({{"title", title}, {"image", image}, {"indicator", indicator}});
    // The placeholder image is set only for a merchant row with a disclosure indicator.
    if (indicator) merchant.setValue(u"imageDefault"_s, u"ic_sh_gray"_s);
    QpFormValue notice = QpFormTable::row(1, QpFormValue::dictionary({{"title", prompt}, {"cTitle", QpPalette::kBrandRed}}), -1);
    // A blank prompt hides the red notice row, but the row stays in the section.
    notice.setValue(u"hide"_s, QpIsBlank(prompt));
    return QpFormTable::section({QpFormTable::row(0, merchant, kMerchantRowHeight), notice});
}

void QpRechargeBaseViewController::showForm(const QpFormValue& merchant, const QList<QpFormValue>& rows, bool withOptions) {
    // The footer is either the balance line alone or the balance line plus the grid, as
    // withOptions chooses.
    const QpFormValue footer = QpFormValue::dictionary({{"reuse", kFooterReuse}, {"height", footerHeight(withOptions)}});
    QpFormTable::show(m_tableView, this, {merchant, QpFormTable::section(rows, footer)});
}

// --- the dialog and the recharge --------------------------------------------------------------------

void QpRechargeBaseViewController::showConfirm(const QList<std::pair<QString, QString>>& lines, int accent,
                                               std::function<void()> confirmed) {
    auto* content = new QWidget;
    content->setObjectName(u"confirmContent"_s);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(QpPalette::kMarginWide - 5, QpPalette::kMargin, QpPalette::kMarginWide - 5, QpPalette::kMargin);
    QpLabel* label = QpPage::label(content, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::Wraps, u"confirmLines"_s);
    QStringList texts;
    QList<std::optional<QColor>> colors;
    QList<std::optional<QFont>> fonts;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Each pair gives two runs, its label after a newline (none before the first) and then its
        // value. For example, lines ("金额","10") and ("积分","5") with accent 1 give "金额", "10",
        // "\n积分" and "5", coloured grey, dark, grey and red.
        texts << (i ? u"\n"_s : QString()) + lines.at(i).first << lines.at(i).second;
        colors << QpPalette::kTextGrey << (i == accent ? QpPalette::kBrandRed : QpPalette::kTextDark);
        fonts << QpPalette::font(QpPalette::kFontBody) << QpPalette::font(QpPalette::kFontBody);
    }
    setAttributedStrings(label, texts, colors, fonts, {});
    column->addWidget(label);
    // m_dialog keeps the content of the latest dialog.
    m_dialog = content;
    handlePopCloseBlock(content, [self = QPointer<QpRechargeBaseViewController>(this), confirmed](QWidget*, QWidget* button) {
        // Confirms only for a button with a positive tag, and only while the controller is alive.
        if (self && button && QpViewTag::tag(button) > 0 && confirmed) confirmed();
        return true;
    });
    popType(content, 0, nullptr, window(), 1, 1.0, 2, 0, QpEdgeInsets(0, kDialogSide, 0, kDialogSide), QVariant(),
            u"确认支付"_s);
}

namespace {
QByteArray rechargeKey(const QpAnswerPath<QpModelCommonPkg>& path, const QJsonObject& body) {
    // The path, a space and the compact body; QJsonObject keeps its keys sorted, so the same
    // fields in any order give the same key.
    return path.path().toUtf8() + ' ' + QJsonDocument(body).toJson(QJsonDocument::Compact);
}
}  // namespace

bool QpRechargeBaseViewController::refusesRecharge(const QpAnswerPath<QpModelCommonPkg>& path, const QJsonObject& body) const {
    // Only a path and body whose earlier outcome was unknown are refused, with the unknown-outcome
    // text for top-up orders.
    if (!m_unknownRecharges.contains(rechargeKey(path, body))) return false;
    toast(QpUnknownOutcomeText(QpOutcomeRecord::TopUpOrders));
    return true;
}

void QpRechargeBaseViewController::sendRecharge(const QpAnswerPath<QpModelCommonPkg>& path, const QString& uniqueId,
                                                const QJsonObject& body, int orderType, std::function<void()> done) {
    if (m_recharge.isOut()) return;   // a second confirmation while one is unanswered sends nothing
    if (refusesRecharge(path, body)) return;
    const QJsonObject head{{u"uniqueId"_s, uniqueId}, {u"uniqueRequired"_s, u"false"_s}};
    // The key leaves out the head, so a new uniqueId does not let an unknown recharge be sent
    // again.
    const QByteArray key = rechargeKey(path, body);
    // Each recharge is a payment of its own: one taken here does not stop the next.
    m_recharge.restart();
    // The head and the body go together in one envelope.
    m_recharge.post<QpModelCommonPkg>(path, QJsonObject{{u"head"_s, head}, {u"body"_s, body}},
        [this, key, orderType, done](const QpModelRef<QpModelCommonPkg>& answer, QpMoneyOutcome outcome) {
            if (outcome == QpMoneyOutcome::Unknown) {
                m_unknownRecharges.insert(key);   // told; not sent again
                return;
            }
            const QJsonValue orderId = answer->body.toObject().value(u"orderId"_s);
            // orderId must be a number or a string with non-blank text: a numeric 0 passes as "0",
            // and an empty string fails.
            const bool hasOrder = (orderId.isDouble() || orderId.isString()) && !QpIsBlank(orderId.toVariant().toString());
            if (outcome != QpMoneyOutcome::Succeeded || !hasOrder) {
                // The failure toast appears only when there is an answer whose common error was
                // not already handled, showing the server's exception text or a default.
                if (answer && !answer->head->commonErrorHasHandled) {
                    const QString why = QpTrimString(answer->head->exception.toString());
                    toast(why.isEmpty() ? u"充值失败，请稍后再试"_s : why);
                }
                return;
            }
            QpOrderModle order;
            // Only the order id and the type are filled in for the detail screen.
            order.orderId = QpNumber(orderId);
            order.orderType = orderType;
            QpPushScreen(navigationController(), QpScreens::RechargeOrderDetail,
                         {{u"orderItem"_s, QVariant::fromValue(QpModelRef<QpOrderModle>(order))}});
            // done runs after the order detail has been pushed, and only on this success path.
            if (done) done();
        });
}
