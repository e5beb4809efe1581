/*
 * One company card's detail page: the card with its balance and state stamp, then the number,
 * issuer and validity, the usage notes and a grid of the merchants that accept it. viewDidLoad
 * builds everything in a QpPage column and then fills it from the voucher item, so the item must
 * be set before the view loads. The grid does not scroll. fill sets its height from the merchant
 * count and the page scrolls instead. Selecting a merchant opens its detail page on the selected
 * tab's stack.
 */
#include "QpCompanyCardDetailViewController.h"
#include "QpAutoLayOutEx.h"
#include "QpCollectionView.h"
#include "QpCollectionViewCell.h"
#include "QpCollectionViewFlowLayout.h"
#include "QpCompanyCardLook.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpScreen.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpUtility.h"
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpCompanyCardDetailViewController, QpStoryboards::CompanyCard);

namespace {
const QString kCell = u"CommonCell"_s;
const QString kHeader = u"headerView"_s;
const QString kPlaceholder = u"ic_default_mid_image"_s;
constexpr int kCardHeight = 170;
constexpr int kMarkSize = 56;
constexpr int kLogoSide = 50;
constexpr qreal kFontAmount = 30;
// A screen whose long side equals this value gets five merchants per grid line; any other screen
// gets four.
constexpr int kLongSideOfFiveALine = 736;

// A merchant of the grid: its logo over its name.
class MerchantItemCell : public QpCollectionViewCell {
public:
    MerchantItemCell() {
        setReuseIdentifier(kCell);
        m_image = new QpImageView(contentView());
        m_image->setObjectName(u"merchantImg"_s);
        m_image->setContentMode(QpImageView::ContentMode::AspectFill);
        m_name = QpLabel::styled(contentView(), u"merchantName"_s, QpPalette::kFontSmall, QpPalette::kTextDark);
        m_name->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_name->setNumberOfLines(2);   // a name wider than the item goes on to a second line
    }
    void fill(const QpMerchantModle& merchant) {
        // The placeholder goes in first, so a reused cell never shows the previous merchant's
        // logo. The logo is loaded only when its address is not blank.
        const QImage placeholder = QpImages::named(kPlaceholder);
        m_image->setImage(placeholder);
        const QString logo = merchant.httpLogoUrl.toString();
        if (!QpIsBlank(logo)) cacheImageWithURL(m_image, logo, placeholder);
        m_name->setText(merchant.name.toString());
    }
    QpLabel* nameLabel() const { return m_name; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QpCollectionViewCell::resizeEvent(event);
        const int w = contentView()->width();
        // The logo at the item's top leaves the name room for its two lines.
        m_image->setGeometry((w - kLogoSide) / 2, 0, kLogoSide, kLogoSide);
        const int nameTop = kLogoSide + QpPalette::kGapSmall;
        m_name->setGeometry(0, nameTop, w, qMax(0, contentView()->height() - nameTop));
    }

private:
    QpImageView* m_image = nullptr;
    QpLabel* m_name = nullptr;
};

// The grid's header: "使用范围（n个商户）".
class RangeHeaderView : public QWidget {
public:
    RangeHeaderView() {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(QpPalette::kHudMargin, 0, QpPalette::kHudMargin, 0);
        m_label = QpLabel::styled(this, u"userRangeLable"_s, QpPalette::kFontBody, QpPalette::kTextDark, true);
        row->addWidget(m_label);
    }
    QpLabel* userRangeLable() const { return m_label; }

private:
    QpLabel* m_label = nullptr;
};
}  // namespace

QpCompanyCardDetailViewController::QpCompanyCardDetailViewController() {
    setObjectName(QpScreens::CompanyCardDetail.nameString());
}

int QpCompanyCardDetailViewController::gridLines(qsizetype count) {
    // Lines round up: 9 merchants at 4 per line give (9 + 3) / 4 = 3 lines, and 0 merchants give
    // 0.
    const int perLine = qMax(QpScreen::width(), QpScreen::height()) == kLongSideOfFiveALine ? 5 : 4;
    return int((count + perLine - 1) / perLine);
}

void QpCompanyCardDetailViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_page = new QpPage(this);
    QVBoxLayout* column = m_page->column();
    buildCard();
    column->addWidget(m_card);

    QWidget* info = QpPage::section(column, u"infoView"_s);
    m_number = QpPage::captionRow(info, u"卡号"_s);
    m_number->setObjectName(u"voucherNoLale"_s);
    m_company = QpPage::captionRow(info, u"发卡企业"_s);
    m_company->setObjectName(u"companyLale"_s);
    // The caption row holding the company label is kept so that fill can hide the whole row when
    // the card has no company.
    m_companyNameView = m_company->parentWidget();
    m_companyNameView->setObjectName(u"companyNameView"_s);
    m_time = QpPage::captionRow(info, u"有效期"_s);
    m_time->setObjectName(u"timeLale"_s);

    QWidget* usage = QpPage::section(column, u"desView"_s);
    usage->layout()->addWidget(QpPage::sectionHeader(u"desCaption"_s, u"使用说明"_s, usage));
    m_des = QpPage::label(usage, QpPalette::kFontBody, QpPalette::kTextGrey, QpPage::Wraps, u"desLale"_s);
    usage->layout()->addWidget(m_des);
    m_invalidDes = QpPage::label(usage, QpPalette::kFontBody, QpPalette::kBrandRed, QpPage::Wraps, u"invalidDesLable"_s);
    usage->layout()->addWidget(m_invalidDes);

    m_layout = new QpCollectionViewFlowLayout;
    m_layout->setItemSize(QSizeF(kItemWidth, kItemHeight));
    // The header spans the screen's width. Items are kItemWidth by kItemHeight, with at least 10
    // between lines, 5 between items and 10 around the section.
    m_layout->setHeaderReferenceSize(QSizeF(QpScreen::width(), kHeaderHeight));
    m_layout->setScrollDirection(QpFlowLayout::ScrollDirection::Vertical);
    m_layout->setMinimumLineSpacing(10);
    m_layout->setMinimumInteritemSpacing(5);
    m_layout->setSectionInset(QpEdgeInsets(10, 10, 10, 10));
    m_collection = new QpCollectionView(m_layout);
    m_collection->setObjectName(u"collectionView"_s);
    m_collection->setScrollEnabled(false);   // as high as its lines: the page scrolls
    QpPalette::fillBackground(m_collection, QpPalette::kWhite);
    // These factories make the cells and headers when the grid has none to reuse; the dequeue
    // calls below cast back to these types.
    m_collection->registerCell(kCell, [] { return new MerchantItemCell; });
    m_collection->registerSupplementaryView(QpCollectionView::Kind::Header, kHeader, [] { return new RangeHeaderView; });
    m_collection->setDataSource(this);
    // The cast picks this screen's collection-view delegate base for the grid.
    m_collection->setDelegate(static_cast<QpCollectionViewDelegate*>(this));
    column->addWidget(m_collection);
    column->addStretch(1);
    // fill runs once, here, after every label and the grid exist.
    fill();
}

// The card: its ground behind the name, the balance with the text beside it and the state's stamp.
void QpCompanyCardDetailViewController::buildCard() {
    m_card = new QWidget;
    m_card->setObjectName(u"cardView"_s);
    m_card->setFixedHeight(kCardHeight);
    QpPalette::fillBackground(m_card, QpPalette::kWhite);
    auto* stack = new QStackedLayout(m_card);
    // StackAll shows every page of the stack at once, so the ground lies under the content instead
    // of replacing it.
    stack->setStackingMode(QStackedLayout::StackAll);
    auto* content = new QWidget(m_card);
    content->setObjectName(u"cardContent"_s);
    auto* lines = new QVBoxLayout(content);
    lines->setContentsMargins(QpPalette::kMarginWide, QpPalette::kMarginWide, QpPalette::kMarginWide, QpPalette::kMarginWide);
    auto* top = new QHBoxLayout;
    m_name = QpLabel::styled(content, u"nameLable"_s, QpPalette::kFontLargeTitle, QpPalette::kTextDark, true);
    top->addWidget(m_name, 1, Qt::AlignTop);
    m_tip = new QpImageView(content);
    m_tip->setObjectName(u"tipImage"_s);
    m_tip->setContentMode(QpImageView::ContentMode::AspectFit);
    m_tip->setFixedSize(kMarkSize, kMarkSize);
    // The stamp and the ground stay hidden until the status's look names them.
    m_tip->hide();
    top->addWidget(m_tip, 0, Qt::AlignTop);
    lines->addLayout(top);
    auto* amount = new QHBoxLayout;
    m_price = QpLabel::styled(content, u"priceLable"_s, kFontAmount, QpPalette::kBrandRed, true);
    amount->addWidget(m_price, 0, Qt::AlignBottom);
    m_priceTip = QpLabel::styled(content, u"priceTipLable"_s, QpPalette::kFontBody, QpPalette::kTextDark);
    amount->addWidget(m_priceTip, 0, Qt::AlignBottom);
    amount->addStretch(1);
    lines->addLayout(amount);
    lines->addStretch(1);
    m_ground = new QpImageView(m_card);
    m_ground->setObjectName(u"bgImage"_s);
    m_ground->setContentMode(QpImageView::ContentMode::ScaleToFill);
    m_ground->hide();
    stack->addWidget(content);
    stack->addWidget(m_ground);
    m_ground->lower();
}

void QpCompanyCardDetailViewController::fill() {
    // The voucher item and its card and wallet parts are dereferenced without a check, so each
    // must be present when the view loads.
    const QpModelCompanyVoucherItem& item = *m_voucherItem;
    const QpModelCompanyVoucher& card = *item.companyVoucher;
    m_name->setText(card.companyVoucherName.toString());
    m_price->setText(item.walletItem->money.money().toString());
    m_number->setText(card.companyVoucherId.toString());
    const QString company = card.companyName.toString();
    if (!QpIsBlank(company)) m_company->setText(company);
    else hideViewToCell(m_companyNameView, nullptr);
    m_time->setText(u"%1—%2"_s.arg(item.walletItem->startTimeStr.toString(), item.walletItem->endTimeStr.toString()));
    m_des->setText(card.userDescribe.toString());
    // The list is cleared first so that filling again does not repeat merchants. The grid's items
    // and the header's count both read this copy.
    m_merchantsArray.clear();
    for (qsizetype i = 0; i < card.merchants.size(); ++i) m_merchantsArray.append(card.merchants.value(i));

    const int status = item.walletItem->status.toInt();
    const QpCompanyCardLook look = QpCompanyCardLook::detail(status);
    if (look.tipText) m_priceTip->setText(*look.tipText);
    if (look.mark) {
        m_tip->setImage(QpImages::named(*look.mark));
        // An empty mark name hides the stamp.
        m_tip->setVisible(!look.mark->isEmpty());
    }
    if (look.ground) {
        m_ground->setImage(QpImages::named(*look.ground));
        m_ground->show();
        // The ground is lowered again after show so it stays under the card's text.
        m_ground->lower();
    }
    if (look.colours == QpCompanyCardLook::Colours::Grey) {
        // The grey look greys the name, tip text, balance and card number together.
        for (QpLabel* label : {m_name, m_priceTip, m_price, m_number}) label->setTextColor(QpPalette::kTextGrey);
    }

    const QString pause = card.pauseDescribe.toString();
    // The stop description appears only for status 0 with a non-blank text; in every other case
    // its label is hidden.
    if (status == 0 && !QpIsBlank(pause)) m_invalidDes->setText(u"停用说明：%1"_s.arg(pause));
    else hideViewToCell(m_invalidDes, nullptr);

    // With no merchants the whole grid, header included, is hidden. Otherwise its height is fixed
    // from the merchant count before it reloads.
    if (m_merchantsArray.isEmpty()) {
        m_collection->hide();
    } else {
        m_collection->setFixedHeight(gridHeight(m_merchantsArray.size()));
        m_collection->reloadData();
    }
}

void QpCompanyCardDetailViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(u"企业卡券详情"_s);
}

// The grid has a single section, so the section argument is not consulted.
int QpCompanyCardDetailViewController::numberOfItemsInSection(QpCollectionView*, int) { return int(m_merchantsArray.size()); }

QpCollectionViewCell* QpCompanyCardDetailViewController::cellForItemAtIndexPath(QpCollectionView* collectionView,
                                                                               const QpIndexPath& indexPath) {
    auto* cell = static_cast<MerchantItemCell*>(collectionView->dequeueReusableCell(kCell, indexPath));
    // A row outside the list gets the dequeued cell back unfilled.
    if (indexPath.row >= 0 && indexPath.row < m_merchantsArray.size()) cell->fill(*m_merchantsArray.at(indexPath.row));
    return cell;
}

QWidget* QpCompanyCardDetailViewController::viewForSupplementaryElement(QpCollectionView* collectionView, SupplementaryKind kind,
                                                                        const QpIndexPath& indexPath) {
    // Only the header kind gets a view; any other kind gets nullptr.
    if (kind != SupplementaryKind::Header) return nullptr;
    auto* header = static_cast<RangeHeaderView*>(
        collectionView->dequeueReusableSupplementaryView(QpCollectionView::Kind::Header, kHeader, indexPath));
    // The count is the size of the copied merchant list, so 12 merchants give "使用范围（12个商户）".
    header->userRangeLable()->setText(u"使用范围（%1个商户）"_s.arg(m_merchantsArray.size()));
    return header;
}

void QpCompanyCardDetailViewController::didSelectItemAtIndexPath(QpCollectionView*, const QpIndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= m_merchantsArray.size()) return;
    // The merchant id goes to the merchant detail screen as a 64-bit integer under "merchantId",
    // pushed on the currently selected tab's stack.
    QpPushScreen(QpSelectedTabStack(this), QpScreens::MerchantDetail,
                 {{u"merchantId"_s, m_merchantsArray.at(indexPath.row)->merchantId.toLongLong()}});
}
