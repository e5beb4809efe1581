/*
 * Keeps a table of the user's delivery addresses filled from the server and opens the address form
 * for adding or editing. viewDidLoad builds the table and the add button. Each viewWillAppear
 * calls getAddressInfo, which shows the indicator, waits kRequestDelayMs and posts the list
 * request. applyAnswer then hides the indicator, rebuilds m_addresses through setAddresses and
 * reloads the table. The subclass supplies the title and the rows drawn from m_addresses.
 */
#include "QpAddressListViewController.h"
#include "QpApiAddress.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpTableView.h"
#include "QpTypedRequest.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kAddBarHeight = 60;
}  // namespace

QpAddressListViewController::QpAddressListViewController() = default;

void QpAddressListViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    m_table = new QpTableView(QpTableView::Style::Grouped, this);
    m_table->setObjectName(u"addressTable"_s);
    m_table->setBackgroundColor(QpPalette::kPageGrey);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_add = new QpButton(u"新增收货地址"_s, this);
    m_add->setObjectName(u"addButton"_s);
    m_add->setFontSize(QpPalette::kFontLargeTitle);
    m_add->setBackgroundColor(QpPalette::kBrandRed);
    m_add->setTitleColor(QpPalette::kTextOnAccent);
    connect(m_add, &QAbstractButton::clicked, this, [this] { addClick(); });
}

void QpAddressListViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(screenTitle());
    // This runs on every appearance, so the list is fetched again after returning from the address
    // form.
    getAddressInfo();
}

void QpAddressListViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has built the table and the button, and both are
    // created together. The table takes the height above the 60-high bar. The button sits in that
    // bar, inset by the wide margin on each side and the normal margin above and below.
    if (!m_table) return;
    const int bar = kAddBarHeight;
    m_table->setGeometry(0, 0, width(), height() - bar);
    m_add->setGeometry(QpPalette::kMarginWide, height() - bar + QpPalette::kMargin, width() - 2 * QpPalette::kMarginWide,
                       bar - 2 * QpPalette::kMargin);
}

void QpAddressListViewController::getAddressInfo() {
    loadingShow();
    QpDispatch::after(kRequestDelayMs, this, [this] {
        QpNetworking::instance()->POST(QpApiAddress::kGetUserAddressList, QJsonObject(),
            guarded([this](const QpModelRef<QpModelUserAddress>& answer, const QpError& error, const QpResponse& response) {
                applyAnswer(answer, error, response);
            }));
    });
}

void QpAddressListViewController::setAddresses(const QpModelRef<QpModelUserAddress>& answer) {
    m_addresses.clear();
    const auto& list = answer->list;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (!list.isNull(i)) m_addresses << list.value(i);
}

void QpAddressListViewController::applyAnswer(const QpModelRef<QpModelUserAddress>& answer, const QpError& error,
                                              const QpResponse& response) {
    loadingHide();
    m_addresses.clear();
    // A reply counts as a list only with no error and a response not already handled. Otherwise
    // the table reloads with the emptied list, and a tap on the failure overlay calls
    // getAddressInfo again.
    if (!error && !response.handled()) {
        setAddresses(answer);
        m_table->reloadData();
        // A successful but empty list gets the type 1 overlay, whose tap does nothing.
        if (!m_addresses.isEmpty())
            clearListTypeView(m_table);
        else
            addListTypeView(m_table, 1, u"ic_tt_nb"_s, u"没有有用收货地址"_s, QString(), [] {});
        return;
    }
    m_table->reloadData();
    addListTypeView(m_table, 0, u"ic_nosignal"_s, u"网络请求失败"_s,
                    u"点击屏幕，重新加载"_s, guarded([this] { getAddressInfo(); }));
}

// The form is told to forbid the default switch exactly when the user has no address yet.
void QpAddressListViewController::addClick() { openForm(false, {}, m_addresses.isEmpty()); }

void QpAddressListViewController::openForm(bool isEdit, const QpModelRef<QpModelDeliveryAddress>& address,
                                           bool firbidenDefault) {
    QVariantMap inputs{{u"isEdit"_s, isEdit}, {u"isFirbidenDefault"_s, firbidenDefault}};
    // deliverAddress is set only for a non-null address, so the add path passes just isEdit and
    // isFirbidenDefault.
    if (address) inputs.insert(u"deliverAddress"_s, QVariant::fromValue(address));
    QpPushScreen(navigationController(), QpScreens::AddressForm, inputs);
}
