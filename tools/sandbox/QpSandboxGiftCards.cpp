/*
 * Remembers the gift cards one account has claimed, keyed by card id with the claim time. The card
 * path answers from the fixture until a claim, then rewrites the body as used. The claim path
 * reads the same card fixture with the request body to decide whether to refuse.
 */
#include "QpSandboxGiftCards.h"

#include "QpSandboxCall.h"
#include "QpSandboxJson.h"
#include "QpSandboxPaths.h"
#include "QpSandboxUserData.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;
using namespace QpSandboxJson;

namespace {
const QString kCardPath = u"giftCard/getGiftCard.do"_s;
const QString kUsedMessage = u"该礼品卡已被领取"_s;
}  // namespace

void QpSandboxGiftCards::addPaths(QpSandboxPaths& paths) {
    const auto cards = &QpSandboxUserData::giftCards;
    paths.add(kCardPath, cards, &QpSandboxGiftCards::card);
    paths.add(u"giftCard/useGiftCard.do"_s, cards, &QpSandboxGiftCards::claim);
}

void QpSandboxGiftCards::card(QpSandboxCall& call) {
    const QString id = text(call.body.value(u"giftCardId"_s));
    const QJsonObject body = call.envelope.value(u"body"_s).toObject();
    // An unclaimed card, or one whose fixture answer is an error, keeps the fixture body as read.
    if (!m_claimed.contains(id) || body.contains(u"error"_s)) return;
    const QJsonObject card = body.value(u"giftCard"_s).toObject();
    call.answer(u"body"_s, QJsonObject{
                               {u"used"_s, QJsonObject{{u"message"_s, kUsedMessage},
                                                       {u"useTime"_s, m_claimed.value(id)},
                                                       {u"displayAmount"_s, card.value(u"displayAmount"_s)},
                                                       {u"displayUnit"_s, card.value(u"displayUnit"_s)}}},
                               {u"displayAmount"_s, card.value(u"displayAmount"_s)},
                               {u"displayUnit"_s, card.value(u"displayUnit"_s)},
                           });
}

void QpSandboxGiftCards::claim(QpSandboxCall& call) {
    const QString id = text(call.body.value(u"giftCardId"_s));
    // Read with the request body, so the variant checked is the one for this giftCardId.
    const QJsonObject card = call.fixtures.read(kCardPath, call.body).value(u"body"_s).toObject();
    if (card.contains(u"error"_s))
        return call.refuse(card.value(u"error"_s).toObject().value(u"msg"_s).toString());
    // A card already used in its fixture and one already claimed here get the same refusal
    // message.
    if (card.contains(u"used"_s) || m_claimed.contains(id))
        return call.refuse(kUsedMessage);
    const QJsonObject detail = card.value(u"giftCard"_s).toObject();
    // Recording the time here is what makes later card calls answer as used.
    m_claimed.insert(id, now());
    call.answer(u"body.displayAmount"_s, detail.value(u"displayAmount"_s));
    call.answer(u"body.displayUnit"_s, detail.value(u"displayUnit"_s));
}
