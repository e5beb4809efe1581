#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <utility>

class QpPaymentDialog;

// The payment provider's client. Paying an order shows the provider's cashier (QpPaymentDialog) over
// the window; when the user pays or cancels, the provider hands its result back to the application
// through the return URL "<scheme>://safepay/?<result>" (as the provider's own application does), or,
// without a scheme, to the pay callback. Results of a payment are signed by the provider's server:
// the client holds no key and asks the installed signer for the signature of the result text.
class QpPaymentClient {
public:
    // The provider's result dictionary: "resultStatus" (text), "memo", "result". Empty: no result.
    using Callback = std::function<void(const QVariantMap& result)>;
    // Signs `text` and hands the Base64 signature to `done` (empty when signing failed).
    using Signer = std::function<void(const QString& text, std::function<void(const QString& signature)> done)>;

    // The bundle identifier of the provider's application: the source of its return URLs.
    static const QString kBundleIdentifier;
    static const QString kResultHost;   // "safepay"

    // Shows the cashier for the order; the result goes to the return URL of `fromScheme`, or to
    // `callback` when there is no scheme or the application does not take the URL. Which payment
    // waits for the result is the caller's business (the session's payment hand-off).
    static void payOrder(const QString& orderString, const QString& fromScheme, Callback callback);

    // Handles a return URL: calls `standbyCallback` with the result dictionary it carries (empty when
    // it carries none).
    static void processOrderWithPaymentResult(const QUrl& url, Callback standbyCallback);

    // The return URL that carries a result dictionary to the application of `scheme`.
    static QUrl resultURL(const QString& scheme, const QVariantMap& result);
    // The pairs of an order or result text, values without their quotes, in order.
    static QList<std::pair<QString, QString>> pairs(const QString& text);
    // The value of the first pair named `key`; a null text when there is none.
    static QString pairValue(const QString& text, const QString& key);
    // The result text of a paid order: the order's pairs without its signature and signature type,
    // followed by `&success="true"`.
    static QString paidResultText(const QString& orderString);

    static void setSigner(Signer signer);
    static Signer signer();
    // A signer that posts the text (UTF-8) to the provider's signing service at `address` and reads
    // the Base64 signature from the answer's body.
    static Signer serviceSigner(const QUrl& address);

    // The cashier on screen, if any.
    static QpPaymentDialog* currentDialog();
};
