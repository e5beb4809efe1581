/*
 * Builds the profile tab as a form table. It holds a header row with avatar, user panels and
 * favourite counters, an order row with count badges, and menu rows for wallet, address, identity
 * switch, merge, security and help. tableLayout rebuilds every section from the session. The table
 * calls layoutedCellReuse for the two custom rows, which connects their buttons once and fills
 * them from the session's user, employee and summary report. netRequest refreshes those records
 * and lays the page out again as each answer arrives. Taps push other screens, most of them only
 * after a sign-in check.
 */
#include "QpMinePlaceViewController.h"
#include "QpApiUser.h"
#include "QpApiWallet.h"
#include "QpMessageStore.h"
#include "QpSession.h"
#include "QpAttributedString.h"
#include "QpLabelMutableString.h"
#include "QpAvatarView.h"
#include "QpButton.h"
#include "QpControl.h"
#include "QpControlBlockEvent.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpModelGetUserInfo.h"
#include "QpModelIdentityList.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpNotificationCenter.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpRootFrame.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSelectedViewController.h"
#include "QpFormTable.h"
#include "QpTableLayout.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpUserSignin.h"
#include "QpUtility.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_NAVIGATION(mineNav, QpStoryboards::Mine, QpMinePlaceViewController);

namespace {

const QString kHeaderReuse = u"header"_s;
const QString kOrderReuse = u"order"_s;
const QString kSwitchIdentity = u"切换身份"_s;
constexpr qreal kHeaderExtra = 42;   // the counters' strip under the red half
constexpr int kOrderHeight = 60;
constexpr int kAvatarSize = 64;
constexpr int kBadgeSize = 16;
constexpr int kBadgeOffset = 22;   // from the middle of the order button

// Menu titles go through this lookup both when rows are built and when taps are matched, so both
// sides compare the same localized text.
QString text(const QString& key) { return QpUtility::NSlocalizedStingKey(key); }

// A small red count over a button's top right corner, drawn as a rounded pill.
class Badge : public QpLabel {
public:
    explicit Badge(QWidget* parent, const QColor& ground = QpPalette::kBrandRed) : QpLabel(parent), m_ground(ground) {}
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_ground);
        // The radius is half the height, so a 16-pixel badge gets 8-pixel round ends and a longer
        // count stretches it into a pill; the 8 by 8 message dot comes out as a circle.
        const qreal radius = height() / 2.0;
        p.drawRoundedRect(QRectF(rect()), radius, radius);
        p.setPen(QpPalette::kTextOnAccent);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
private:
    QColor m_ground;
};

// The count badge of an order button: its left edge a little right of the button's middle, near the top.
QpLabel* makeBadge(QpButton* button, const QString& name) {
    auto* badge = new Badge(button);
    badge->setObjectName(name);
    badge->setFontSize(QpPalette::kFontTag);
    badge->setMinimumWidth(kBadgeSize);
    badge->setFixedHeight(kBadgeSize);
    badge->hide();
    // The layout is set on the button itself, so the badge lives inside the button. Equal stretch
    // factors split the width into two halves: the left is empty, and the right holds a 22-pixel
    // gap, then the badge aligned to the top under the kMargin top margin.
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, QpPalette::kMargin, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    auto* rightHalf = new QHBoxLayout;
    rightHalf->setSpacing(0);
    rightHalf->addSpacing(kBadgeOffset);
    rightHalf->addWidget(badge, 0, Qt::AlignTop);
    rightHalf->addStretch(1);
    row->addLayout(rightHalf, 1);
    return badge;
}

QpButton* makeTitleButton(QWidget* parent, const QString& title, const QString& name, qreal size,
                          const QColor& color) {
    auto* button = new QpButton(title, parent);
    button->setObjectName(name);
    button->setFontSize(size);
    button->setTitleColor(color);
    return button;
}

// The header row: the red half with settings, messages, avatar and the user's panel; under it the
// three favourite counters.
class HeaderCell : public QpTableViewCell {
public:
    // Built once per reuse key through the factory registered in viewDidLoad, so every widget here
    // exists before dataHandleHeader fills it.
    HeaderCell() : QpTableViewCell(Style::Default, kHeaderReuse) {
        setSelectionStyle(SelectionStyle::None);
        setShowsSeparator(false);
        QWidget* content = contentView();
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);

        band = new QWidget(content);
        band->setAutoFillBackground(true);
        QpPalette::fillBackground(band, QpPalette::kBrandRed);
        // The band takes all the stretch in the column, so the height beyond the fixed 42-pixel
        // counters goes to it. A 375-wide table gives a 229.5 row and a band of about 187.5.
        column->addWidget(band, 1);
        auto* bandLayout = new QVBoxLayout(band);
        bandLayout->setContentsMargins(QpPalette::kMarginWide / 2, QpPalette::kMarginWide, QpPalette::kMarginWide / 2,
                                       QpPalette::kMarginWide);
        auto* top = new QHBoxLayout;
        setting = makeTitleButton(band, u"设置"_s, u"settingButton"_s, QpPalette::kFontBody, QpPalette::kTextOnAccent);
        message = makeTitleButton(band, u"消息"_s, u"messageButton"_s, QpPalette::kFontBody, QpPalette::kTextOnAccent);
        messageBadge = new Badge(message, QpPalette::kTextOnAccent);   // a white dot on the red band
        messageBadge->setObjectName(u"messageBadge"_s);
        // Placed by geometry rather than by layout. In the 40-pixel-wide button, x 32 puts the
        // 8-pixel dot flush with the right edge, and raise keeps it above the button's contents.
        messageBadge->setGeometry(32, 2, 8, 8);
        messageBadge->hide();
        message->setFixedWidth(40);
        messageBadge->raise();
        top->addWidget(setting);
        top->addStretch();
        top->addWidget(message);
        bandLayout->addLayout(top);
        bandLayout->addStretch();

        auto* user = new QHBoxLayout;
        user->setSpacing(QpPalette::kMarginWide / 2 + 2);
        userInfo = new QpButton(band);
        userInfo->setObjectName(u"userInfoButton"_s);
        userInfo->setFixedSize(kAvatarSize, kAvatarSize);
        // The avatar is a child of the button and ignores the mouse, so taps on it land on
        // userInfo.
        avatar = new QpAvatarView(userInfo);
        avatar->setObjectName(u"avatar"_s);
        avatar->setGeometry(0, 0, kAvatarSize, kAvatarSize);
        avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        user->addWidget(userInfo);

        guestPanel = new QWidget(band);
        guestPanel->setObjectName(u"guestPanel"_s);
        auto* guestLayout = new QHBoxLayout(guestPanel);
        guestLayout->setContentsMargins(0, 0, 0, 0);
        signin = makeTitleButton(guestPanel, u"登录/注册"_s, u"signinButton"_s, QpPalette::kFontTitle,
                                 QpPalette::kTextOnAccent);
        guestLayout->addWidget(signin);
        guestLayout->addStretch();

        // The name and the lines beside the avatar open the personal information as the avatar does.
        memberPanel = new QpControl(band);
        memberPanel->setObjectName(u"memberPanel"_s);
        auto* memberLayout = new QVBoxLayout(memberPanel);
        memberLayout->setContentsMargins(0, 0, 0, 0);
        name = QpPage::label(memberPanel, QpPalette::kFontTitle, QpPalette::kTextOnAccent, QpPage::Bold | QpPage::PassesTaps,
                             u"nameLabel"_s);
        level = QpPage::label(memberPanel, QpPalette::kFontSmall, QpPalette::kTextOnAccent, QpPage::PassesTaps, u"levelLabel"_s);
        memberLayout->addWidget(name);
        memberLayout->addWidget(level);

        employeePanel = new QpControl(band);
        employeePanel->setObjectName(u"employeePanel"_s);
        auto* employeeLayout = new QVBoxLayout(employeePanel);
        employeeLayout->setContentsMargins(0, 0, 0, 0);
        nameCompany = QpPage::label(employeePanel, QpPalette::kFontSmall, QpPalette::kTextOnAccent, QpPage::PassesTaps,
                                    u"nameCompanyLabel"_s);
        nameCompany->setNumberOfLines(2);
        welfare = QpPage::label(employeePanel, QpPalette::kFontSmall, QpPalette::kTextOnAccent, QpPage::PassesTaps,
                                u"welfareLabel"_s);
        employeeLayout->addWidget(nameCompany);
        employeeLayout->addWidget(welfare);

        // All three panels share the slot beside the avatar, and each branch of dataHandleHeader
        // shows exactly one of them.
        user->addWidget(guestPanel, 1);
        user->addWidget(memberPanel, 1);
        user->addWidget(employeePanel, 1);
        bandLayout->addLayout(user);
        bandLayout->addStretch();

        auto* counters = new QHBoxLayout;
        counters->setContentsMargins(0, 0, 0, 0);
        counters->setSpacing(0);
        const QStringList titles{u"商品收藏"_s, u"店铺收藏"_s, u"商户收藏"_s};
        for (int i = 0; i < titles.size(); ++i) {
            auto* button = new QpButton(content);
            button->setObjectName(u"favorite%1"_s.arg(i));
            // The tag is the counter's index in titles, 0 to 2, which actionFavorite passes on as
            // the selected tab.
            button->setProperty("tag", i);
            button->setFixedHeight(int(kHeaderExtra));
            auto* stack = new QVBoxLayout(button);
            stack->setContentsMargins(0, 2, 0, 2);
            stack->setSpacing(0);
            QpLabel* count = QpPage::label(button, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::Bold | QpPage::PassesTaps,
                                           u"favoriteCount%1"_s.arg(i));
            count->setAlignment(Qt::AlignCenter);
            QpLabel* caption = QpPage::label(button, QpPalette::kFontSmall, QpPalette::kTextGrey, QpPage::PassesTaps);
            caption->setText(titles.at(i));
            caption->setAlignment(Qt::AlignCenter);
            stack->addWidget(count);
            stack->addWidget(caption);
            counters->addWidget(button, 1);
            favorites.append(button);
            favoriteCounts.append(count);
        }
        column->addLayout(counters);
    }

    QWidget* band;
    QpButton* setting;
    QpButton* message;
    QWidget* messageBadge;
    QpButton* userInfo;
    QpImageView* avatar;
    QWidget* guestPanel;
    QpButton* signin;
    QpControl* memberPanel;
    QpLabel* name;
    QpLabel* level;
    QpControl* employeePanel;
    QpLabel* nameCompany;
    QpLabel* welfare;
    QList<QpButton*> favorites;
    QList<QpLabel*> favoriteCounts;
    // Set once the controller has connected this cell's buttons, so a reused cell is not connected
    // twice when it is filled again.
    bool wired = false;
};

// The order row: four order buttons, each carrying its order status as its tag, and two badges.
class OrderCell : public QpTableViewCell {
public:
    OrderCell() : QpTableViewCell(Style::Default, kOrderReuse) {
        setSelectionStyle(SelectionStyle::None);
        auto* row = new QHBoxLayout(contentView());
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // Each tag is sent as the orderStatus of the order list. Badges hang only on the buttons
        // tagged 2 and 6.
        const QList<std::pair<QString, int>> orders{
            {u"全部订单"_s, 0}, {u"待付款"_s, 2}, {u"待收货"_s, 6}, {u"已完成"_s, 8}};
        for (const auto& [title, tag] : orders) {
            QpButton* button = makeTitleButton(contentView(), title, u"order%1"_s.arg(tag), QpPalette::kFontBody,
                                               QpPalette::kTextDark);
            button->setProperty("tag", tag);
            button->setFixedHeight(kOrderHeight);
            row->addWidget(button, 1);
            buttons.append(button);
            if (tag == 2) waitPay = makeBadge(button, u"waitPayBadge"_s);
            if (tag == 6) waitReceive = makeBadge(button, u"waitReceiveBadge"_s);
        }
    }

    QList<QpButton*> buttons;
    QpLabel* waitPay = nullptr;
    QpLabel* waitReceive = nullptr;
    bool wired = false;
};

// Every menu row is form row type 0 with an indicator. Only the title is localized here; callers
// pass the detail already localized or, for the company name, as it is.
QpFormValue menuRow(const QString& title, const QString& detail, const QString& image) {
    return QpFormTable::row(
        0, QpFormValue::dictionary({{"title", text(title)}, {"detail", detail}, {"image", image}, {"indicator", true}}));
}
}  // namespace

QpMinePlaceViewController::QpMinePlaceViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(u"QpMinePlaceViewController"_s);
}

void QpMinePlaceViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    // The cell factories must be registered before tableLayout first runs in viewWillAppear, or
    // the header and order rows could not be built.
    m_tableView = QpFormTable::make(this, this);
    m_tableView->registerCell(kHeaderReuse, [] { return new HeaderCell; });
    m_tableView->registerCell(kOrderReuse, [] { return new OrderCell; });
}

void QpMinePlaceViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle());
    // Shown again on every appearance, because screens pushed from here, such as the favourites
    // opened with hideTabBar, can leave it hidden.
    if (QpRootFrame* frame = QpRootFrame::windowRoot()) frame->showTabBar();
    // Lays the page out from what the session already holds; netRequest then refreshes the records
    // and lays it out again as each answer arrives.
    tableLayout();
    netRequest();
    // Removing before adding keeps a single observer however often the page appears;
    // viewWillDisappear removes it again.
    QpNotificationCenter::defaultCenter().removeObserver(this, QpMessageStore::kMessageNotification);
    QpNotificationCenter::defaultCenter().addObserver(this, QpMessageStore::kMessageNotification,
                                                      [this](const QpNotification&) { m_tableView->reloadData(); });
}

void QpMinePlaceViewController::viewWillDisappear(bool animated) {
    QpBaseViewController::viewWillDisappear(animated);
    QpNotificationCenter::defaultCenter().removeObserver(this, QpMessageStore::kMessageNotification);
}

void QpMinePlaceViewController::netRequest() {
    QpSession* session = QpSession::instance();
    // A guest sends neither the user-info nor the wallet request, and the two !guest flags of the
    // summary report are false for a guest.
    const bool guest = session->mineIsGuest();
    if (!guest) {
        QpNetworking::instance()->POST(
            QpApiUser::kGetUserInfo, QJsonObject(),
            guarded([this](const QpModelRef<QpModelGetUserInfo>& info, const QpError& error, const QpResponse& response) {
                if (error || response.handled()) return;
                // Both records are stored before the relayout, so dataHandleHeader reads the new
                // user and employee.
                QpSession::instance()->setMineUser(info->user);
                QpSession::instance()->setMineEmployee(info->employee);
                tableLayout();
            }));
        // The loader covers only the wallet request. Its answer hides the loader before checking
        // for an error, so the loader goes away on a failure too.
        loadingShow();
        QpNetworking::instance()->POST(
            QpApiWallet::kGetWallet, QJsonObject(),
            guarded([this](const QpModelRef<QpModelMyWallet>& wallet, const QpError& error, const QpResponse& response) {
                loadingHide();
                if (error || response.handled()) return;
                // Kept for the welfare total in the employee panel.
                m_datasWelFear = wallet;
                tableLayout();
            }));
    }
    session->getSumaryReport(
        true, guarded([this](bool success) {
            // Only a successful report leads to a new layout.
            if (success) tableLayout();
        }),
        !guest, false, true, !guest);
}

// The header's height follows the width: a page laid out before it had its final width (the first
// appearance, before the answers that lay it out again) is laid out anew once it has it.
void QpMinePlaceViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    // A relayout happens only once m_layoutWidth holds a non-negative width stored by tableLayout,
    // and only when the table's width now differs from it.
    if (m_tableView && m_layoutWidth >= 0 && m_tableView->width() != m_layoutWidth) tableLayout();
}

void QpMinePlaceViewController::tableLayout() {
    if (!m_tableView) return;
    QpSession* session = QpSession::instance();
    // When the table has no width yet, the controller's own width sizes the header, but the
    // table's real width, possibly 0, is what gets stored. For example, a table at 0 inside a
    // 375-wide view gives a header 375 * 0.5 + 42 = 229.5 high and stores 0; the next resize to
    // 375 lays the page out again.
    const int width = m_tableView->width() > 0 ? m_tableView->width() : this->width();
    m_layoutWidth = m_tableView->width();
    // The header row's height follows the width to the half point: not a whole number of pixels.
    QpFormValue header = QpFormTable::section({QpFormValue::dictionary(
        {{"reuse", kHeaderReuse}, {"height", width * 0.5 + kHeaderExtra}, {"data", QpFormValue::dictionary()}})});
    // A 0.01 section header keeps the gap above the red band to almost nothing.
    header.setValue(u"header"_s, QpFormValue::dictionary({{"height", 0.01}}));
    QList<QpFormValue> last;
    // A guest has no identity to switch, whatever user record the session holds.
    if (!session->mineIsGuest() && session->mineIsEmployee()) {
        const QString company = QpSafeString(session->mineEmployee()->companyName.toString());
        // The employee's company name shows as this row's detail.
        last.append(menuRow(kSwitchIdentity, company, u"ic_qhsf"_s));
    }
    last.append(menuRow(u"账户合并"_s, QString(), u"ic_merge"_s));
    last.append(menuRow(u"账户安全"_s, QString(), u"ic_zhaq"_s));
    last.append(menuRow(u"帮助中心"_s, QString(), u"ic_help"_s));
    // The order of sections fixes the index paths: header in section 0, orders in 1, wallet in 2,
    // address in 3, then the last group, whose length depends on the identity row.
    QpFormTable::show(m_tableView, this, {
        header,
        QpFormTable::section({QpFormTable::row(kOrderReuse, QpFormValue::dictionary(), kOrderHeight)}),
        QpFormTable::section({menuRow(u"我的钱包"_s, text(u"积分/商户劵/企业劵"_s), u"ic_qb"_s)}),
        QpFormTable::section({menuRow(u"收货地址"_s, text(u"管理收货地址"_s), u"ic_truck"_s)}),
        QpFormTable::section(last),
    });
}

void QpMinePlaceViewController::layoutedCellReuse(QpTableView*, QpTableViewCell* cell, const QString& reuse,
                                                  const QString&, const QpIndexPath&) {
    // Only the two custom rows are filled here; other reuse keys get nothing.
    if (reuse == kHeaderReuse) dataHandleHeader(cell);
    else if (reuse == kOrderReuse) dataHandleOrder(cell);
}

void QpMinePlaceViewController::dataHandleHeader(QpTableViewCell* tableCell) {
    // A cell of another class under this key is left untouched.
    auto* cell = dynamic_cast<HeaderCell*>(tableCell);
    if (!cell) return;
    if (!cell->wired) {
        cell->wired = true;
        connect(cell->signin, &QAbstractButton::clicked, this, [this] { actionSignin(); });
        connect(cell->userInfo, &QAbstractButton::clicked, this, [this] { actionUserInfo(); });
        // The panels' handlers hold a QPointer rather than a bare this, so a tap after the
        // controller is gone does nothing; the connect calls get the same protection from their
        // context object.
        QPointer<QpMinePlaceViewController> self(this);
        for (QpControl* panel : {cell->memberPanel, cell->employeePanel}) {
            handleEvent(panel, QpControlEvent::TouchUpInside, [self](QWidget*) {
                if (self) self->actionUserInfo();
            });
        }
        connect(cell->message, &QAbstractButton::clicked, this, [this] { actionMessage(); });
        connect(cell->setting, &QAbstractButton::clicked, this, [this] { actionSetting(); });
        for (QpButton* button : cell->favorites) {
            connect(button, &QAbstractButton::clicked, this,
                    [this, button] { actionFavorite(button->property("tag").toInt()); });
        }
    }
    QpSession* session = QpSession::instance();
    const QpModelRef<QpModelUser>& user = session->mineUser();
    const bool guest = session->mineIsGuest();
    // A guest shows the guest avatar, whatever user record the session holds.
    setImagePath(cell->avatar, user && !guest ? QpSafeString(user->headPhotoUrl.toString()) : QString(), u"ic_users_big"_s);

    const QpModelRef<QpModelSummaryReport>& report = session->mineSumaryReport();
    // A missing report or message summary counts as no new messages, so the dot shows only from 1
    // new message upward.
    const qint64 newMessages = report && report->messageSummary ? report->messageSummary->newMessageCount : 0;
    cell->messageBadge->setVisible(newMessages >= 1);

    cell->guestPanel->setVisible(guest);
    const QString fullName = user ? QpSafeString(user->fullName.toString()) : QString();
    if (guest) {
        cell->memberPanel->hide();
        cell->employeePanel->hide();
    } else if (session->mineIsEmployee()) {
        cell->memberPanel->hide();
        cell->employeePanel->show();
        // The name comes first and only its characters get the title font. A 2-character name
        // styles indices 0 and 1, and the company part keeps the label's own font.
        const QString company = u" %1 - 员工会员"_s.arg(session->mineEmployee()->companyName.toString());
        QpAttributedString nameCompany(fullName + company);
        QpAttributedString::Attributes nameFont;
        nameFont.font = QpPalette::font(QpPalette::kFontTitle);
        nameCompany.addAttributes(0, int(fullName.size()), nameFont);
        setAttributedText(cell->nameCompany, nameCompany);
        // The total to the cent; 0.00 until the wallet has loaded.
        cell->welfare->setText(u"福利总额: %1"_s.arg(m_datasWelFear->total.money().toString()));
    } else {
        cell->memberPanel->show();
        cell->employeePanel->hide();
        cell->name->setText(fullName);
        cell->level->setText(text(u"普通会员"_s));
    }

    // The counters need a signed-in user and a report that carries the favourites summary;
    // otherwise all three read 0.
    const bool counts = !guest && report && report->privatesSummary;
    const QList<qint64> favorites = counts ? QList<qint64>{report->privatesSummary->favoriteProductCount,
                                                           report->privatesSummary->favoriteStoreCount,
                                                           report->privatesSummary->favoriteMerchantCount}
                                           : QList<qint64>{0, 0, 0};
    // favoriteCounts has the three entries HeaderCell built, in the same order as the three values
    // here.
    for (int i = 0; i < cell->favoriteCounts.size(); ++i) cell->favoriteCounts.at(i)->setText(QString::number(favorites.at(i)));
}

void QpMinePlaceViewController::dataHandleOrder(QpTableViewCell* tableCell) {
    auto* cell = dynamic_cast<OrderCell*>(tableCell);
    if (!cell) return;
    if (!cell->wired) {
        cell->wired = true;
        for (QpButton* button : cell->buttons) {
            connect(button, &QAbstractButton::clicked, this,
                    [this, button] { actionOrder(button->property("tag").toInt()); });
        }
    }
    QpSession* session = QpSession::instance();
    const QpModelRef<QpModelSummaryReport>& report = session->mineSumaryReport();
    // The same rule as the header: no report, no order summary, or a guest gives 0 for both
    // badges.
    const bool counts = !session->mineIsGuest() && report && report->orderSummary;
    const qint64 waitPay = counts ? report->orderSummary->waitPayOrderCount : 0;
    const qint64 waitReceive = counts ? report->orderSummary->waitReceivOnlineOrderCount : 0;
    cell->waitPay->setText(QString::number(waitPay));
    // A badge is shown only for a count of 1 or more; its text is set either way.
    cell->waitPay->setVisible(waitPay > 0);
    cell->waitReceive->setText(QString::number(waitReceive));
    cell->waitReceive->setVisible(waitReceive > 0);
}

void QpMinePlaceViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    // Rows are matched by their shown title rather than by index, so the identity row, which is
    // present only for employees and shifts the last section, changes nothing here.
    const QString title = QpTableLayout::getCellTitleWithIndex(tableView, indexPath);
    if (title.isEmpty()) return;
    QpSession* session = QpSession::instance();
    struct Row {
        QString title;
        bool gate;
        std::optional<QpScreenId> screen;   // none: the identity switch
    };
    // For gated rows checkLogined(true) is asked first, and a false result ends the tap. Help is
    // the only row open to a guest.
    static const QList<Row> rows{
        {u"我的钱包"_s, true, QpScreens::WalletMain},
        {u"收货地址"_s, true, QpScreens::AddressEdit},
        {u"账户安全"_s, true, QpScreens::MineSecure},
        {kSwitchIdentity, true, std::nullopt},
        {u"帮助中心"_s, false, QpScreens::MineHelp},
        {u"账户合并"_s, true, QpScreens::AccountMerge},
    };
    for (const Row& row : rows) {
        // Row titles go through text() as menuRow did, so they match what the table shows.
        if (title != text(row.title)) continue;
        if (row.gate && !session->checkLogined(true)) return;
        // The identity row has no screen: switchIdentity fetches the choices before anything is
        // pushed.
        if (!row.screen) switchIdentity(title);
        else QpPushScreen(navigationController(), *row.screen);
        return;
    }
}

void QpMinePlaceViewController::actionSignin() { QpPushScreen(navigationController(), QpScreens::LoginSignin); }

void QpMinePlaceViewController::actionUserInfo() {
    if (!QpSession::instance()->checkLogined(true)) return;
    QpPushScreen(navigationController(), QpScreens::MineUser);
}

// Messages and settings are pushed without the sign-in check that user info, favourites and orders
// require.
void QpMinePlaceViewController::actionMessage() { QpPushScreen(navigationController(), QpScreens::MessageMain); }

void QpMinePlaceViewController::actionSetting() { QpPushScreen(navigationController(), QpScreens::MineSetting); }

void QpMinePlaceViewController::actionFavorite(int tag) {
    if (!QpSession::instance()->checkLogined(true)) return;
    // selected carries the counter's index, 0 to 2, to the favourites screen.
    QpPushScreen(navigationController(), QpScreens::Favorite, {{u"hideTabBar"_s, true}, {u"selected"_s, tag}});
}

void QpMinePlaceViewController::actionOrder(int tag) {
    if (!QpSession::instance()->checkLogined(true)) return;
    QpPushScreen(navigationController(), QpScreens::OrderList, {{u"orderStatus"_s, tag}});
}

void QpMinePlaceViewController::switchIdentity(const QString& title) {
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiUser::kGetUserList, QJsonObject(),
        guarded([this, title](const QpModelRef<QpModelIdentityList>& identities, const QpError& error,
                              const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            // rows and ids run in parallel: entry i is that identity's name over its company on
            // two lines, with its employee id, or a null QVariant when it has none.
            QStringList rows;
            QVariantList ids;
            for (const auto& identity : identities->list) {
                rows.append(u"%1\n%2"_s.arg(identity.fullName.toString(), identity.companyFullName.toString()));
                ids.append(identity.employeeId.has() ? QVariant(identity.employeeId.toLongLong()) : QVariant());
            }
            const QpModelRef<QpModelEmployee>& employee = QpSession::instance()->mineEmployee();
            QpPushScreenAs<QpSelectedViewController>(navigationController(), QpScreens::Selected,
                                                     [&](QpSelectedViewController& chooser) {
                // Each list is wrapped once, giving the chooser a single column of rows and a
                // single list of values.
                chooser.setDatas(QList<QStringList>{rows});
                chooser.setValues(QVariantList{QVariant(ids)});
                chooser.setITitle(title);
                // Marks the current employee in the list when the session has one.
                if (employee) chooser.setICurId(employee->employeeId.toLongLong());
                // value is the chosen entry from ids: an employee id, or a null QVariant for an
                // identity without one.
                chooser.setBlock(guarded([this](int, int, const QString&, const QVariant& value) { chooseIdentity(value); }));
            });
        }));
}

void QpMinePlaceViewController::chooseIdentity(const QVariant& value) {
    // An invalid or null value, an identity without an employee id, is sent as 0.
    const qint64 employeeId = value.isValid() && !value.isNull() ? value.toLongLong() : 0;
    loadingShow();
    // The callback hides the loader. A stored sign-in lays the page out again and posts "logined"
    // for other listeners.
    const bool sent = QpUserSignin::resignin(this, employeeId, [this](bool stored) {
        loadingHide();
        if (!stored) return;
        tableLayout();
        QpNotificationCenter::defaultCenter().postNotificationName(u"logined"_s);
    });
    // When resignin reports that nothing was sent, no callback will hide the loader, so it is
    // hidden here.
    if (!sent) loadingHide();
}
