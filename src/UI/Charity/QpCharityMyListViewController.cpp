/*
 * Shows the user's donations: a white header with avatar, an optional partner badge, a greeting
 * and a total-donation line, above a table with one QpCharityMyListViewCell per project.
 * viewDidLoad builds the widgets once. Every viewWillAppear sets the bar, with Back routed to
 * doBack, and calls netRequest. The answer either replaces m_datas and goes through handleData, or
 * puts up a retry view on error, or the empty view when the response was already handled.
 * handleData switches between the list and the empty view, fills the header and reloads; tapping a
 * row pushes that project's detail screen.
 */
#include "QpCharityMyListViewController.h"
#include "QpApiCharity.h"
#include "QpCharityMyListViewCell.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpModelUser.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSession.h"
#include "QpTableView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpCharityMyListViewController, QpStoryboards::Charity);

namespace {
constexpr int kAvatar = 64;
constexpr int kBadge = 56;
}  // namespace

QpCharityMyListViewController::QpCharityMyListViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::CharityMyList.nameString());
}

void QpCharityMyListViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName(u"qpDonationHeader"_s);
    QpPalette::fillBackground(header, QpPalette::kWhite);
    header->setFixedHeight(kHeaderHeight);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(QpPalette::kMarginWide, QpPalette::kMarginWide, QpPalette::kMarginWide, QpPalette::kMargin);
    column->setSpacing(QpPalette::kMargin);
    auto* top = new QHBoxLayout;
    m_avatar = new QpImageView(header);
    m_avatar->setObjectName(u"ibHeader"_s);
    m_avatar->setFixedSize(kAvatar, kAvatar);
    m_avatar->setContentMode(QpImageView::ContentMode::AspectFill);
    m_partner = new QpImageView(header);
    m_partner->setObjectName(u"ibPartner"_s);
    m_partner->setFixedSize(kBadge, kBadge);
    m_partner->setContentMode(QpImageView::ContentMode::AspectFit);
    m_partner->setImage(QpImages::named(u"cezi_bg_tw"_s));
    QSizePolicy keep = m_partner->sizePolicy();
    keep.setRetainSizeWhenHidden(true);   // the avatar stays centred with or without the badge
    m_partner->setSizePolicy(keep);
    m_partner->hide();
    // A spacer as wide as the badge on the left balances the badge's slot on the right, so the two
    // stretches centre the avatar.
    top->addSpacing(kBadge);
    top->addStretch(1);
    top->addWidget(m_avatar);
    top->addStretch(1);
    top->addWidget(m_partner, 0, Qt::AlignTop);
    column->addLayout(top);
    m_name = QpLabel::styled(header, u"ibMyName"_s, QpPalette::kFontBody, QpPalette::kTextDark);
    m_name->setTextAlignment(Qt::AlignCenter);
    column->addWidget(m_name);
    m_charity = QpLabel::styled(header, u"ibMyCharity"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_charity->setTextAlignment(Qt::AlignCenter);
    m_charity->setNumberOfLines(0);
    column->addWidget(m_charity);
    layout->addWidget(header);

    // kSectionGap (11) pixels of the grey page background show between the header and the table.
    layout->addSpacing(kSectionGap);
    m_table = new QpTableView(QpTableView::Style::Plain, this);
    m_table->setObjectName(u"ibTableView"_s);
    m_table->setRowHeight(QpCharityMyListViewCell::kHeight);
    m_table->registerCell(QpCharityMyListViewCell::kIdentifier, [] { return new QpCharityMyListViewCell; });
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    // Stretch factor 1 gives the table all the height left under the fixed 180-high header.
    layout->addWidget(m_table, 1);
}

void QpCharityMyListViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNaviMoreItems({QpNaviMoreCode::Home});
    QPointer<QpCharityMyListViewController> self(this);
    // The handler claims only the Back event, returning true and handing it to doBack; it returns
    // false for every other event.
    setNavigationTitle(u"我的捐赠"_s, QpNaviTitleStyle::Text, 0, {QpNaviItemCode::Back}, {QpNaviItemCode::More},
                       [self](unsigned event, int) {
                           if (event != QpNaviEvent::Back) return false;
                           if (self) self->doBack();
                           return true;
                       });
    // Fetched on each appearance, so the list and total are reloaded whenever the screen shows
    // again.
    netRequest();
}

void QpCharityMyListViewController::doBack() {
    // Back to the project list below; with none below, one screen back.
    if (popToUIViewControllerClass(QpScreens::CharityList)) return;
    if (QpNavigationController* nav = navigationController()) nav->popViewController(true);
}

void QpCharityMyListViewController::netRequest() {
    // Matched by loadingHide at the top of the callback, which runs before any outcome is checked.
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiCharity::kMyPublicWelfare, {{u"startIdx"_s, 0}, {u"pageSize"_s, 0}},
        guarded([this](const QpModelRef<QpModelCharityMine>& answer, const QpError& error, const QpResponse& response) {
            loadingHide();
            // handleData runs first, so the header reflects whatever m_datas still holds; the
            // retry view (type 0) is added after it. Tapping the retry view calls netRequest again
            // through a QPointer, so it does nothing once the screen is gone.
            if (error) {
                handleData();
                QPointer<QpCharityMyListViewController> self(this);
                addListTypeView(m_table, 0, u"ic_nosignal"_s, u"网络请求失败"_s, u"点击屏幕，重新加载"_s, [self] {
                    if (self) self->netRequest();
                });
                return;
            }
            // A response already handled elsewhere shows the empty view and keeps m_datas and the
            // header as they were.
            if (response.handled()) {
                showEmpty();
                return;
            }
            m_datas = answer;
            handleData();
        }));
}

void QpCharityMyListViewController::showEmpty() {
    QPointer<QpCharityMyListViewController> self(this);
    // The empty view's action pops this screen, one step back.
    addListTypeView(m_table, 1, u"ic_gy_love"_s, u"用心点燃希望，用爱撒播人间"_s, u"开启爱心之旅"_s, [self] {
        if (self && self->navigationController()) self->navigationController()->popViewController(true);
    });
}

void QpCharityMyListViewController::handleData() {
    // The empty view shows whenever there is no model or its list is empty; otherwise any
    // list-type view on the table is cleared.
    if (m_datas && !m_datas->list.isEmpty()) clearListTypeView(m_table);
    else showEmpty();
    // The avatar comes from the session's user, not from the answer, and falls back to the
    // ic_users_big picture.
    setImagePath(m_avatar, QpSession::instance()->mineUser()->headPhotoUrl.toString(), u"ic_users_big"_s);
    // With no answer yet the greeting reads "亲爱的游客".
    const QString name = m_datas ? m_datas->userFullName.toString() : u"游客"_s;
    setAttributedStrings(m_name, {u"亲爱的"_s, name}, {}, {std::nullopt, QpPalette::font(QpPalette::kFontTitle)}, {});
    const QpMoney total = m_datas ? m_datas->donationAmount.money() : QpMoney();
    // Only a positive total in cents shows the badge and the thanks line. A zero total, or no
    // model, hides the badge and shows the invitation text instead.
    if (total.cents() > 0) {
        m_partner->show();
        setAttributedStrings(m_charity, {u"感谢您捐赠的"_s, total.toString(), u"元善款,帮助了有需要的人"_s},
                             {std::nullopt, QpPalette::kBrandRed, std::nullopt}, {}, {});
    } else {
        m_partner->hide();
        m_charity->setText(u"您好未开启爱心之旅，赶快来献一份爱心吧"_s);
    }
    m_table->reloadData();
}

int QpCharityMyListViewController::numberOfRowsInSection(QpTableView*, int) {
    return m_datas ? int(m_datas->list.size()) : 0;
}

QpTableViewCell* QpCharityMyListViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    auto* cell = static_cast<QpCharityMyListViewCell*>(tableView->dequeueReusableCell(QpCharityMyListViewCell::kIdentifier, indexPath));
    // The bounds check leaves the dequeued cell as it is for a row outside the list.
    if (m_datas && indexPath.row >= 0 && indexPath.row < m_datas->list.size()) cell->configCell(m_datas->list.at(indexPath.row));
    return cell;
}

qreal QpCharityMyListViewController::heightForRowAtIndexPath(QpTableView*, const QpIndexPath&) {
    return QpCharityMyListViewCell::kHeight;
}

void QpCharityMyListViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (!m_datas || indexPath.row < 0 || indexPath.row >= m_datas->list.size()) return;
    // The project id goes as a number under "publicWelfareId", the name of the detail controller's
    // Q_PROPERTY.
    QpPushScreen(navigationController(), QpScreens::CharityDetail,
                 {{u"publicWelfareId"_s, m_datas->list.at(indexPath.row).publicWelfareId.toLongLong()}});
}
