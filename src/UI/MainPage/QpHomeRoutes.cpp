#include "QpHomeRoutes.h"
#include "QpModelHomeAdItem.h"
#include "QpModelHomeFuncItem.h"
#include "QpModelScalar.h"
#include "QpUtility.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <limits>

namespace {
const QString kProductBoard = QStringLiteral("ProductStoryboard");
const QString kMerchantBoard = QStringLiteral("QpMerchant");
const QString kShopBoard = QStringLiteral("Shop");

QpHomeRoute screen(const QString& board, const QString& name, QpHomeRoute::Stack stack, QVariantMap inputs = {}) {
    QpHomeRoute r;
    r.kind = QpHomeRoute::Kind::Screen;
    r.storyboard = board;
    r.screen = name;
    r.stack = stack;
    r.inputs = std::move(inputs);
    return r;
}

// The object of a JSON text; nullopt when it does not parse as an object.
std::optional<QJsonObject> jsonObject(const QString& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    return doc.object();
}

QVariant keywordOf(const QString& text) {
    const auto object = jsonObject(text);
    if (!object || !object->contains(QStringLiteral("keyword"))) return {};
    return object->value(QStringLiteral("keyword")).toVariant();
}

QpHomeRoute web(const QString& text) {
    QpHomeRoute r;
    r.address = QpHomeRoutes::webAddress(text);
    if (!r.address.isEmpty()) r.kind = QpHomeRoute::Kind::Web;
    return r;
}
}  // namespace

qint64 QpHomeRoutes::leadingInteger(const QString& text) {
    int i = 0;
    while (i < text.size() && text.at(i).isSpace()) ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) negative = text.at(i++) == u'-';
    quint64 value = 0;
    bool saturated = false;
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1 : quint64(std::numeric_limits<qint64>::max());
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        const quint64 digit = quint64(text.at(i).unicode() - u'0');
        if (saturated || value > (limit - digit) / 10) { saturated = true; continue; }
        value = value * 10 + digit;
    }
    if (saturated) value = limit;
    if (negative) return value == limit ? std::numeric_limits<qint64>::min() : -qint64(value);
    return qint64(value);
}

QString QpHomeRoutes::webAddress(const QString& text) {
    const QString trimmed = QpTrimString(text);
    if (trimmed.isEmpty()) return {};
    // Tolerant parsing keeps valid "%xx" escapes and escapes everything else as UTF-8.
    const QUrl url(trimmed, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) return {};
    return QString::fromUtf8(url.toEncoded());
}

QpHomeRoute QpHomeRoutes::forAdvert(QpModelHomeAdItem& advert) {
    QString p = advert.advertParamB64.toString();
    const qint64 id = leadingInteger(p);
    switch (advert.advertType.toInt()) {
    case 1:
        return web(p);
    case 2:
        return screen(kProductBoard, QStringLiteral("QpProductDetailViewController"), QpHomeRoute::Stack::Own,
                      {{QStringLiteral("productId"), id}});
    case 3:
    case 5: {
        p.replace(u'\'', u'"');
        advert.advertParamB64 = QpText(p);
        const QVariant keyword = keywordOf(p);
        QVariantMap inputs;
        if (keyword.isValid()) inputs.insert(advert.advertType.toInt() == 3 ? QStringLiteral("keyWords") : QStringLiteral("keyWord"), keyword);
        if (advert.advertType.toInt() == 3) {
            inputs.insert(QStringLiteral("listIn"), 1);
            return screen(kProductBoard, QStringLiteral("QpProductListViewController"), QpHomeRoute::Stack::Frame, inputs);
        }
        return screen(kMerchantBoard, QStringLiteral("QpMerchantListViewController"), QpHomeRoute::Stack::Frame, inputs);
    }
    case 4:
        return screen(kMerchantBoard, QStringLiteral("QpMerchantDetailViewController"), QpHomeRoute::Stack::Frame,
                      {{QStringLiteral("merchantId"), id}});
    case 6:
        return screen(kShopBoard, QStringLiteral("QpShopDetailViewController"), QpHomeRoute::Stack::Own,
                      {{QStringLiteral("storeId"), id}});
    case 7: {
        QVariantMap inputs{{QStringLiteral("type"), 1}};
        const QVariant keyword = keywordOf(p);
        if (keyword.isValid()) inputs.insert(QStringLiteral("keyword"), keyword);
        return screen(kShopBoard, QStringLiteral("QpShopListViewController"), QpHomeRoute::Stack::Frame, inputs);
    }
    default:
        return {};
    }
}

QpHomeRoute QpHomeRoutes::forMenu(const QpModelHomeFuncItem& item) {
    if (item.type.toInt() != 0) return web(item.url.toString());
    const QString code = item.code.toString();
    const auto frame = QpHomeRoute::Stack::Frame;
    if (code == u"M10") return screen(kProductBoard, QStringLiteral("QpProductListViewController"), frame);
    if (code == u"M11") return screen(kShopBoard, QStringLiteral("QpShopListViewController"), frame, {{QStringLiteral("type"), 0}});
    if (code == u"M12") return screen(QStringLiteral("Charity"), QStringLiteral("QpCharityListViewController"), frame);
    if (code == u"M13") return screen(QStringLiteral("Recharge"), QStringLiteral("QpRechargeMainViewController"), frame);
    if (code == u"M14") {
        QVariantMap inputs;
        const auto decoded = QpModelScalar::decodeBase64Text(item.url.toString());
        if (const auto object = decoded ? jsonObject(QString(*decoded).replace(u'\'', u'"')) : std::nullopt) {
            const QJsonValue keyword = object->value(QStringLiteral("keyword"));
            if (keyword.isString() && !QpTrimString(keyword.toString()).isEmpty()) inputs.insert(QStringLiteral("keyWord"), keyword.toString());
            const QJsonValue type = object->value(QStringLiteral("merchantTypeId"));
            if (QpValue(type).toLongLong() > 0) inputs.insert(QStringLiteral("merchantTypeId"), type.toVariant());
        }
        return screen(kMerchantBoard, QStringLiteral("QpMerchantListViewController"), frame, inputs);
    }
    QpHomeRoute upgrade;
    upgrade.kind = QpHomeRoute::Kind::Upgrade;
    return upgrade;
}
