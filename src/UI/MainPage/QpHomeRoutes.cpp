/*
 * Decides where a home advertisement or menu entry leads, as plain QpHomeRoute values. Small
 * helpers build screen routes, parse JSON parameters and pull out a keyword. Web addresses pass
 * through webAddress, and an empty result leaves the route at Nothing. Advert types and menu codes
 * each map to a fixed screen and input keys.
 */
#include "QpHomeRoutes.h"
#include "QpModelHomeAdItem.h"
#include "QpModelHomeFuncItem.h"
#include "QpModelScalar.h"
#include "QpUtility.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
// Inputs are moved in, and the route keeps the chosen stack.
QpHomeRoute screen(const QpScreenId& id, QpHomeRoute::Stack stack, QVariantMap inputs = {}) {
    QpHomeRoute r;
    r.kind = QpHomeRoute::Kind::Screen;
    r.screen = id;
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

// An absent object or key gives an invalid QVariant, which callers test before inserting.
QVariant keywordOf(const QString& text) {
    const auto object = jsonObject(text);
    if (!object || !object->contains(u"keyword"_s)) return {};
    return object->value(u"keyword"_s).toVariant();
}

// The kind stays Nothing when the text is not an acceptable address.
QpHomeRoute web(const QString& text) {
    QpHomeRoute r;
    r.address = QpHomeRoutes::webAddress(text);
    if (!r.address.isEmpty()) r.kind = QpHomeRoute::Kind::Web;
    return r;
}
}  // namespace

QString QpHomeRoutes::webAddress(const QString& text) {
    const QString trimmed = QpTrimString(text);
    if (trimmed.isEmpty()) return {};
    // Tolerant parsing keeps valid "%xx" escapes and escapes everything else as UTF-8.
    const QUrl url(trimmed, QUrl::TolerantMode);
    // The scheme is lowercased first, so "HTTPS" also passes.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()) return {};
    // toEncoded applies the percent escaping described in the header.
    return QString::fromUtf8(url.toEncoded());
}

QpHomeRoute QpHomeRoutes::forAdvert(QpModelHomeAdItem& advert) {
    QString p = advert.advertParamB64.toString();
    // Read once here, and used only by the id-based cases.
    const qint64 id = QpModelScalar::leadingInteger(p);
    switch (advert.advertType.toInt()) {
    case 1:
        // Type 1 treats the whole parameter as a web address.
        return web(p);
    case 2:
        return screen(QpScreens::ProductDetail, QpHomeRoute::Stack::Own,
                      {{u"productId"_s, id}});
    case 3:
    case 5: {
        // Single quotes become double quotes so the text parses as JSON.
        p.replace(u'\'', u'"');
        advert.advertParamB64 = QpText(p);
        const QVariant keyword = keywordOf(p);
        QVariantMap inputs;
        // Type 3 sends "keyWords" and type 5 sends "keyWord". Each is inserted only when present.
        if (keyword.isValid()) inputs.insert(advert.advertType.toInt() == 3 ? u"keyWords"_s : u"keyWord"_s, keyword);
        if (advert.advertType.toInt() == 3) {
            inputs.insert(u"listIn"_s, 1);
            return screen(QpScreens::ProductList, QpHomeRoute::Stack::Frame, inputs);
        }
        return screen(QpScreens::MerchantList, QpHomeRoute::Stack::Frame, inputs);
    }
    case 4:
        return screen(QpScreens::MerchantDetail, QpHomeRoute::Stack::Frame,
                      {{u"merchantId"_s, id}});
    case 6:
        return screen(QpScreens::ShopDetail, QpHomeRoute::Stack::Own,
                      {{u"storeId"_s, id}});
    // Type 7 reads the parameter as stored, without quote replacement, and always sends type = 1.
    case 7: {
        QVariantMap inputs{{u"type"_s, 1}};
        const QVariant keyword = keywordOf(p);
        if (keyword.isValid()) inputs.insert(u"keyword"_s, keyword);
        return screen(QpScreens::ShopList, QpHomeRoute::Stack::Frame, inputs);
    }
    default:
        // Unknown types give Nothing.
        return {};
    }
}

QpHomeRoute QpHomeRoutes::forMenu(const QpModelHomeFuncItem& item) {
    // Any non-zero type is a web entry, with its address taken from url.
    if (item.type.toInt() != 0) return web(item.url.toString());
    const QString code = item.code.toString();
    const auto frame = QpHomeRoute::Stack::Frame;
    if (code == u"M10") return screen(QpScreens::ProductList, frame);
    if (code == u"M11") return screen(QpScreens::ShopList, frame, {{u"type"_s, 0}});
    if (code == u"M12") return screen(QpScreens::CharityList, frame);
    if (code == u"M13") return screen(QpScreens::RechargeMain, frame);
    if (code == u"M14") {
        QVariantMap inputs;
        const auto decoded = QpModelScalar::decodeBase64Text(item.url.toString());
        // The url field is Base64 text. Only if it decodes and then parses, after quote
        // replacement, as an object are inputs added.
        if (const auto object = decoded ? jsonObject(QString(*decoded).replace(u'\'', u'"')) : std::nullopt) {
            const QJsonValue keyword = object->value(u"keyword"_s);
            // A keyword must be a non-blank string, and a merchant type must be greater than 0.
            // Otherwise the list opens unfiltered.
            if (keyword.isString() && !QpIsBlank(keyword.toString())) inputs.insert(u"keyWord"_s, keyword.toString());
            const QJsonValue type = object->value(u"merchantTypeId"_s);
            if (QpValue(type).toLongLong() > 0) inputs.insert(u"merchantTypeId"_s, type.toVariant());
        }
        return screen(QpScreens::MerchantList, frame, inputs);
    }
    // Unknown codes ask for an upgrade instead of opening anything.
    QpHomeRoute upgrade;
    upgrade.kind = QpHomeRoute::Kind::Upgrade;
    return upgrade;
}
