/*
 * Declares the gift-card answer: three nested models and two display texts, all read from under
 * body; a missing or non-object nested value leaves that reference absent, so callers test which
 * one is present.
 */
#include "QpModelGiftCardInfo.h"

const QpModelClass& QpModelGiftCardInfo::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelGiftCardInfo>(
        "QpModelGiftCardInfo", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelGiftCardInfo::error>("error", "body.error"),
            qpProperty<&QpModelGiftCardInfo::giftCard>("giftCard", "body.giftCard"),
            qpProperty<&QpModelGiftCardInfo::used>("used", "body.used"),
            qpProperty<&QpModelGiftCardInfo::displayUnit>("displayUnit", "body.displayUnit"),
            qpProperty<&QpModelGiftCardInfo::displayAmount>("displayAmount", "body.displayAmount"),
        });
    return cls;
}
