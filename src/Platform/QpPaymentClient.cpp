#include "QpPaymentClient.h"
#include "QpApplication.h"
#include "QpPaymentDialog.h"
#include "QpPaymentResult.h"
#include "QpWindow.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Qt::StringLiterals;

namespace {
QpPaymentClient::Signer& installedSigner() {
    static QpPaymentClient::Signer signer;
    return signer;
}

QPointer<QpPaymentDialog>& shownDialog() {
    static QPointer<QpPaymentDialog> dialog;
    return dialog;
}

QNetworkAccessManager* signingNetwork() {
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}
}  // namespace

const QString QpPaymentClient::kBundleIdentifier = u"example.payprovider.wallet"_s;
const QString QpPaymentClient::kResultHost = u"safepay"_s;

void QpPaymentClient::payOrder(const QString& orderString, const QString& fromScheme, Callback callback) {
    // One cashier at a time: a new order cancels the one still open.
    if (QpPaymentDialog* open = shownDialog()) open->cancel();
    QpWindow* window = QpWindow::keyWindow();
    auto* dialog = new QpPaymentDialog(orderString, [fromScheme, callback](const QVariantMap& result) {
        if (!fromScheme.isEmpty() && QpApplication::deliverOpenURL(resultURL(fromScheme, result), kBundleIdentifier)) return;
        if (callback) callback(result);
    }, window);
    shownDialog() = dialog;
    if (window) window->addOverlay(dialog);
    else dialog->show();
}

void QpPaymentClient::processOrderWithPaymentResult(const QUrl& url, Callback standbyCallback) {
    if (standbyCallback) standbyCallback(QpPaymentResult::dictionaryFromURL(url));
}

QUrl QpPaymentClient::resultURL(const QString& scheme, const QVariantMap& result) {
    const QJsonObject memo{{u"ResultStatus"_s, result.value(u"resultStatus"_s).toString()},
                           {u"memo"_s, result.value(u"memo"_s).toString()},
                           {u"result"_s, result.value(u"result"_s).toString()}};
    const QJsonObject root{{u"memo"_s, memo}, {u"requestType"_s, kResultHost}};
    const QByteArray query = QUrl::toPercentEncoding(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact)));
    return QUrl(scheme + u"://"_s + kResultHost + u"/?"_s + QString::fromLatin1(query),
                QUrl::StrictMode);
}

QList<std::pair<QString, QString>> QpPaymentClient::pairs(const QString& text) {
    QList<std::pair<QString, QString>> result;
    const QStringList parts = text.split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        QString value = part.mid(eq + 1);
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        result.append({part.left(eq), value});
    }
    return result;
}

QString QpPaymentClient::pairValue(const QString& text, const QString& key) {
    const auto all = pairs(text);
    for (const auto& [name, value] : all) {
        if (name == key) return value;
    }
    return {};
}

QString QpPaymentClient::paidResultText(const QString& orderString) {
    QStringList kept;
    const QStringList parts = orderString.split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part.startsWith(QLatin1String("sign=")) || part.startsWith(QLatin1String("sign_type="))) continue;
        kept.append(part);
    }
    kept.append(u"success=\"true\""_s);
    return kept.join(QLatin1Char('&'));
}

void QpPaymentClient::setSigner(Signer signer) { installedSigner() = std::move(signer); }

QpPaymentClient::Signer QpPaymentClient::signer() { return installedSigner(); }

QpPaymentClient::Signer QpPaymentClient::serviceSigner(const QUrl& address) {
    return [address](const QString& text, std::function<void(const QString&)> done) {
        if (!address.isValid() || (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))) {
            if (done) done(QString());
            return;
        }
        QNetworkRequest request(address);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain; charset=utf-8"));
        request.setTransferTimeout(15000);
        QNetworkReply* reply = signingNetwork()->post(request, text.toUtf8());
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done] {
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QString signature = reply->error() == QNetworkReply::NoError && status == 200
                                          ? QString::fromLatin1(reply->readAll()).trimmed()
                                          : QString();
            if (done) done(signature);
        });
    };
}

QpPaymentDialog* QpPaymentClient::currentDialog() { return shownDialog(); }
