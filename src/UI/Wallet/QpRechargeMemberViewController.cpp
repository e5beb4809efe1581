/*
 * Drives the member-card recharge page. Merchant-list answers from the base class go to
 * handleMerchantList, which keeps the merchant in use by its id or, on a reset, preselects the
 * first recent one. requestForMerchant then asks for the wallet and, for a merchant with an id,
 * its options; otherwise it redraws the form at once. The chosen merchant is a position counted
 * over the recent merchants and then the others, and the card type is a position in the current
 * option list's cards. The merchant chooser and the card-number scanner report back through
 * callbacks. optionTapped checks every input, builds the request body and passes it through
 * refusesRecharge and the confirmation dialog before sendRecharge.
 */
#include "QpRechargeMemberViewController.h"

#include "QpApiWallet.h"
#include "QpButton.h"
#include "QpFormTable.h"
#include "QpLetterGroups.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpSelectedViewController.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpUtility.h"
#include "QpZbarService.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpRechargeMemberViewController, QpStoryboards::Recharge);

namespace {

// Form rows are found by title, and changeCell and layoutedCell compare titles, so a row and every
// lookup of it must use the same helper.
QString text(const QString& key) { return QpUtility::NSlocalizedStingKey(key); }
QString cardTypeTitle() { return text(u"卡类型"_s); }
QString cardNoTitle() { return text(u"卡号"_s); }
QString holderTitle() { return text(u"姓名"_s); }

// Ids are compared as doubles, so 12 and 12.0 match; an absent id or an invalid variant never
// matches, not even another absent one.
bool sameId(const QpValue& a, const QVariant& b) { return a.has() && b.isValid() && a.toDouble() == b.toDouble(); }

}  // namespace

QpRechargeMemberViewController::QpRechargeMemberViewController(QWidget* parent) : QpRechargeBaseViewController(parent) {
    setObjectName(QpScreens::RechargeMember.nameString());
}

QpRechargeMemberViewController::~QpRechargeMemberViewController() = default;

void QpRechargeMemberViewController::viewDidLoad() {
    QpRechargeBaseViewController::viewDidLoad();
    // Both positions are cleared and the list is asked for with reset, so the first recent
    // merchant gets preselected when the answer comes.
    setIndexMerchant(-1);
    m_indexCardType = -1;
    netGetMerchantListNeedRefresh(true);
    // The form is drawn at once from the empty state ("请选择"), before the merchant list answers.
    initTableView();
}

void QpRechargeMemberViewController::viewWillAppear(bool animated) {
    QpRechargeBaseViewController::viewWillAppear(animated);
    // Each appearance asks for the list again without reset, so the merchant in use is kept by its
    // id.
    netGetMerchantListNeedRefresh(false);
}

QpModelRef<QpMerchantModle> QpRechargeMemberViewController::getMerchantSelected() const {
    // Positions run through the recent merchants first and then the others: with 2 recent
    // merchants, index 1 is recent[1] and index 3 is list[1].
    if (!datasMerchantList() || indexMerchant() < 0) return {};
    const auto& recent = datasMerchantList()->recentList;
    if (indexMerchant() < recent.size()) return recent.value(indexMerchant());
    return datasMerchantList()->list.value(indexMerchant() - recent.size());
}

void QpRechargeMemberViewController::netGetMerchantListNeedRefresh(bool reset) {
    // The merchant is captured now because the list and the index may be replaced before the
    // answer arrives.
    const QpModelRef<QpMerchantModle> before = getMerchantSelected();
    netGetMerchantList([this, before, reset](const QpModelRef<QpModelMerchantListByRecharge>& merchants) {
        handleMerchantList(before, merchants, reset);
    });
}

void QpRechargeMemberViewController::handleMerchantList(const QpModelRef<QpMerchantModle>& chosenBefore,
                                                        const QpModelRef<QpModelMerchantListByRecharge>& merchants, bool reset) {
    // The merchant chosen when the list was asked for: it is found again by its id, not by its
    // position, so a reordered list cannot switch the merchant that gets charged.
    const QpModelRef<QpMerchantModle> chosen = getMerchantSelected() ? getMerchantSelected() : chosenBefore;
    // The chosen merchant is resolved before this line, while the old list is still in place.
    setMerchants(merchants);
    if (reset) {
        setIndexMerchant(-1);
        m_indexCardType = -1;
        // A reset also clears the card type, whose position belongs to the old option list. With
        // no recent merchants, none is preselected.
        if (!merchants->recentList.isEmpty()) setIndexMerchant(0);
    } else if (chosen && chosen->merchantId.has()) {
        const QVariant id = chosen->merchantId.json().toVariant();
        // Recent merchants are searched first, so a merchant in both lists resolves to its recent
        // position. With 2 recent merchants and the id at list[0], found is 2. If the id is not
        // found, the index becomes -1 and no merchant is chosen.
        qint64 found = -1;
        const auto& recent = merchants->recentList;
        for (qsizetype i = 0; i < recent.size() && found < 0; ++i)
            if (sameId(recent.at(i).merchantId, id)) found = i;
        for (qsizetype j = 0; j < merchants->list.size() && found < 0; ++j)
            if (sameId(merchants->list.at(j).merchantId, id)) found = recent.size() + j;
        setIndexMerchant(found);
    } else if (!chosen) {
        // A chosen merchant without an id matches no branch and keeps its position, which now
        // counts into the new list.
        setIndexMerchant(-1);
    }
    // This runs after every answer, so each answer clears the options and asks for the wallet
    // again.
    requestForMerchant();
}

void QpRechargeMemberViewController::requestForMerchant() {
    // The previous merchant's options are dropped before anything is asked for, so the form and
    // the availability check never pair them with the new merchant.
    clearOptions();
    const QpModelRef<QpMerchantModle> merchant = getMerchantSelected();
    const bool withId = merchant && merchant->merchantId.has();
    // The wallet is asked for even without a merchant id, with 0 in its place.
    netWalfear(withId ? merchant->merchantId.json() : QJsonValue(0));
    if (withId)
        netGetOptionList(merchant->merchantId.json());
    else
        initTableView();
}

const QpModelMerchantCardListByRecharge* QpRechargeMemberViewController::chosenCard() const {
    const auto& cards = datasOptionList()->cards;
    // The card type is only a position: one past the end of the cards, or a null slot, gives no
    // card.
    if (!datasOptionList() || m_indexCardType < 0 || m_indexCardType >= cards.size() || cards.isNull(m_indexCardType))
        return nullptr;
    return &cards.at(m_indexCardType);
}

void QpRechargeMemberViewController::initTableView() {
    if (!ibTableView()) return;
    const QpModelRef<QpMerchantModle> merchant = getMerchantSelected();
    // Without both an option list and a merchant, the card rows stay empty and the footer shows no
    // grid.
    const bool loaded = datasOptionList() && merchant;
    const QString merchantTitle = merchant ? merchant->name.toString() : u"请选择"_s;
    const QString prompt = loaded ? datasOptionList()->prompt.toString() : QString();

    QStringList names;
    QList<QpFormValue> ids;
    if (loaded) {
        const auto& cards = datasOptionList()->cards;
        for (const QpModelMerchantCardListByRecharge& card : cards) {
            names << card.card->name.toString();
            ids << QpFormValue::fromVariant(card.card->memberCardId.json().toVariant());
        }
        // The default card is taken only while no card type is chosen (-1), so a user's pick
        // survives redraws. If no card is flagged as default, the row stays unchosen.
        if (m_indexCardType == -1)
            for (qsizetype i = 0; i < cards.size(); ++i)
                if (cards.at(i).isDefault) {
                    m_indexCardType = i;
                    break;
                }
    }
    const QpModelMerchantCardListByRecharge* card = loaded ? chosenCard() : nullptr;
    // -1 in vId and index tells the card-type row that nothing is chosen.
    QpFormValue vId = -1, index = -1;
    QString number, holder;
    if (card) {
        vId = QpFormValue::fromVariant(card->card->memberCardId.json().toVariant());
        index = qint64(m_indexCardType);
        // The number and holder fields are filled from the card's first member.
        number = card->members.first().memberNo.toString();
        holder = card->members.first().memberName.toString();
    }

    const QpFormValue first = merchantSection(merchantTitle, merchant ? merchant->icon.toString() : QString(), true, prompt);
    using QpFormTable::row;
    // The last argument is `loaded`, so the option grid appears only when both options and a
    // merchant are present.
    showForm(first, {
        row(8, QpFormValue::dictionary({{"title", cardTypeTitle()}, {"vId", vId}, {"index", index},
                                        {"vArrayValues", QpFormValue::list(names)}, {"vArrayIds", QpFormValue::list(ids)},
                                        {"detail", u"请选择"_s}})),
        row(2, QpFormValue::dictionary({{"title", cardNoTitle()}, {"detail", u"请输入"_s}, {"vString", number},
                                        {"image", u"ic_scan_b"_s}})),
        row(2, QpFormValue::dictionary({{"title", holderTitle()}, {"detail", u"请输入"_s}, {"vString", holder}})),
    }, loaded);
}

// --- the merchant chooser -------------------------------------------------------------------------

void QpRechargeMemberViewController::didSelectRowAtIndexPath(QpTableView*, const QpIndexPath& indexPath) {
    // Only the first row of the first section, the merchant row built by merchantSection, opens
    // the chooser.
    if (indexPath.section == 0 && indexPath.row == 0) openMerchantChooser();
}

void QpRechargeMemberViewController::openMerchantChooser() {
    const QpModelMerchantListByRecharge& merchants = *datasMerchantList();
    // "最近" always comes first, even when empty.
    QStringList titles{u"最近"_s};
    QStringList recentNames;
    QVariantList recentIds;
    for (const QpMerchantModle& m : merchants.recentList) {
        recentNames << m.name.toString();
        recentIds << m.merchantId.json().toVariant();
    }
    QList<QStringList> datas;
    datas.append(recentNames);
    QVariantList values;
    // `values` runs in step with `titles` and `datas`: for each section, one id list in the same
    // order as its names. This lets the chooser return a merchant id.
    values.append(QVariant(recentIds));
    QList<QpModelRef<QpMerchantModle>> rest;
    for (qsizetype i = 0; i < merchants.list.size(); ++i) rest << merchants.list.value(i);
    QStringList letters;
    QList<QList<QpModelRef<QpMerchantModle>>> groups;
    // The remaining merchants are grouped by their firstLetter field into one section per letter,
    // after "最近".
    QpGroupByLetter(rest, [](const QpModelRef<QpMerchantModle>& m) { return m->firstLetter.toString(); }, &letters, &groups);
    for (qsizetype g = 0; g < groups.size(); ++g) {
        titles << letters.at(g);
        QStringList names;
        QVariantList ids;
        for (const auto& m : groups.at(g)) {
            names << m->name.toString();
            ids << m->merchantId.json().toVariant();
        }
        datas << names;
        values << QVariant(ids);
    }
    const QpModelRef<QpMerchantModle> chosen = getMerchantSelected();
    QpPushScreenAs<QpSelectedViewController>(navigationController(), QpScreens::Selected,
                                             [&](QpSelectedViewController& screen) {
        screen.setITitle(u"选择商户"_s);
        screen.setTitles(titles);
        screen.setDatas(datas);
        screen.setValues(values);
        // The merchant in use is marked in the chooser by its id.
        if (chosen) screen.setICurId(chosen->merchantId.json().toVariant());
        // The pick comes back through selectedSection.
        screen.setDelegate(this);
    });
}

// The picked id is resolved the same way as in handleMerchantList, recent merchants first; an id
// no longer in the list is ignored.
void QpRechargeMemberViewController::selectedSection(int, int, const QString&, const QVariant& value) {
    const QpModelMerchantListByRecharge& merchants = *datasMerchantList();
    qint64 found = -1;
    for (qsizetype i = 0; i < merchants.recentList.size() && found < 0; ++i)
        if (sameId(merchants.recentList.at(i).merchantId, value)) found = i;
    for (qsizetype j = 0; j < merchants.list.size() && found < 0; ++j)
        if (sameId(merchants.list.at(j).merchantId, value)) found = merchants.recentList.size() + j;
    if (found < 0) return;
    setIndexMerchant(found);
    // The form is redrawn at once with the new merchant's name; requestForMerchant then clears the
    // options and asks again.
    initTableView();
    requestForMerchant();
}

// --- the card rows --------------------------------------------------------------------------------

void QpRechargeMemberViewController::chooseValue(QpTableView*, QpTableLayoutCell*, const QpFormChoice& choice) {
    // The choice is handed unchanged to the selection screen's own opener.
    QpSelectedViewController::openChoice(choice);
}

void QpRechargeMemberViewController::changeCell(QpTableView*, QpTableLayoutCell*, int, const QString& title,
                                                const QpFormValue& datas, const QString&) {
    // Only the card-type row is followed here; the number and holder are read from the table when
    // an option is tapped.
    if (title != cardTypeTitle()) return;
    // The card is the one at the position the row reports: two cards may share a name.
    const qint64 index = datas.value(u"index"_s).toInteger();
    // The reported position is checked against the current cards: index 2 with 2 cards is ignored.
    if (index < 0 || index >= datasOptionList()->cards.size()) return;
    m_indexCardType = index;
    initTableView();
}

void QpRechargeMemberViewController::layoutedCell(QpTableView*, QpTableLayoutCell* cell, int, const QString& title,
                                                  const QpIndexPath&) {
    if (title != cardNoTitle() || !cell || !cell->cClick()) return;
    // The cell can be laid out again, so this page's earlier connections on the button are dropped
    // first; otherwise one click would start several scans.
    cell->cClick()->disconnect(this);
    connect(cell->cClick(), &QpButton::clicked, this, [this] { startScan(); });
}

void QpRechargeMemberViewController::startScan() {
    // Each scan replaces the previous service, and reset destroys the old one.
    m_zbar.reset(QpZbarService::initZbarService(this));
    // The QPointer makes a result that arrives after the page is gone do nothing; otherwise the
    // result is written into the card-number row by its title.
    m_zbar->callBack = [self = QPointer<QpRechargeMemberViewController>(this)](const QString& scanned) {
        if (!self || !self->ibTableView()) return;
        QpTableLayout::setCellWithTitle(self->ibTableView(), cardNoTitle(), scanned);
    };
    m_zbar->startScan();
}

// --- the recharge ---------------------------------------------------------------------------------

void QpRechargeMemberViewController::optionTapped(const QpModelRechargeOption& option) {
    // The checks run in order (merchant, card type, number and holder, balance, then record
    // completeness), and the first that fails gives its toast.
    const QpModelRef<QpMerchantModle> merchant = getMerchantSelected();
    if (!merchant) {
        toast(u"请选择商户"_s);
        return;
    }
    const QpModelMerchantCardListByRecharge* card = chosenCard();
    if (!card) {
        toast(u"请选择卡类型"_s);
        return;
    }
    const QString number = QpTableLayout::getCellValueWithTitle(ibTableView(), cardNoTitle()).toString();
    const QString holder = QpTableLayout::getCellValueWithTitle(ibTableView(), holderTitle()).toString();
    if (number.isEmpty() || holder.isEmpty()) {
        toast(u"请输入卡号和姓名"_s);
        return;
    }
    // Example: a sale price of 100 against a total of 80 is refused; an equal total passes.
    if (!datasWelFear() || !datasWelFear()->total.has() || option.salePrice.money() > datasWelFear()->total.money()) {
        toast(u"您的积分余额不足"_s);
        return;
    }
    // Every member of the card with this number and holder: the last one counts.
    QJsonValue memberId = 0;
    // If no member matches, memberId stays 0 and the card type's memberCardId is sent, so a typed
    // number that is not on the card can still go out.
    QJsonValue memberCardId = card->card->memberCardId.json();
    for (const QpModelMemberInfo& member : card->members)
        if (member.memberNo.toString() == number && member.memberName.toString() == holder) {
            memberId = member.memberId.json();
            memberCardId = member.memberCardId.json();
        }
    // A record without a value the request needs sends nothing.
    if (!merchant->merchantId.has() || !option.rechargeOptionId.has() || !option.price.has() || !option.salePrice.has() ||
        !card->card->name.has() || memberCardId.isUndefined()) {
        toast(u"无法完成充值"_s);
        return;
    }
    // A new id is made on every tap that gets this far, even if the recharge is then refused or
    // the dialog is cancelled; lastUniqueId reports it.
    m_uuid = QpUtility::uuid();
    const QString cardName = card->card->name.toString();
    const QJsonObject body{{u"merchantId"_s, merchant->merchantId.json()},
                           {u"rechargeType"_s, 1},
                           {u"rechargeOptionId"_s, option.rechargeOptionId.json()},
                           {u"totalAmount"_s, option.price.json()},
                           {u"discountAmount"_s, option.salePrice.json()},
                           {u"memberId"_s, memberId.isUndefined() ? QJsonValue(0) : memberId},
                           {u"memberNo"_s, number},
                           {u"memberCardId"_s, memberCardId},
                           {u"memberCardName"_s, cardName},
                           {u"memberName"_s, holder}};
    if (refusesRecharge(QpApiWallet::kRecharge, body)) return;   // it went out before and its outcome is unknown
    // The id is copied into the dialog's callback, so a later tap that changes m_uuid does not
    // alter what this dialog sends.
    const QString uuid = m_uuid;
    showConfirm({{u"实        付: "_s, option.salePrice.money().toString()},
                 {u"面        额: "_s, option.price.money().toString()},
                 {u"卡        号: "_s, number},
                 {u"卡  类  型: "_s, cardName},
                 {u"对方账号: "_s, merchant->name.toString()},
                 {u"持  卡  人: "_s, holder}},
                0, [this, uuid, body] {
                    // After success, the list is asked for with reset, which preselects the first
                    // recent merchant again and clears the card type.
                    sendRecharge(QpApiWallet::kRecharge, uuid, body, 5, [this] { netGetMerchantListNeedRefresh(true); });
                });
}
