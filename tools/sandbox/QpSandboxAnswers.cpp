/*
 * Turns a posted path and its request into a reply built from files under a fixtures folder,
 * steered by a rule table keyed by path. answer() first tries a plain-text file for the path.
 * Otherwise fixture() picks the most specific JSON file among the variant candidates, expands
 * placeholders and may stamp a fresh token. finish() then filters, sorts and pages the rule's list
 * before setting the head times. Paths and variants from the client are checked against strict
 * patterns before they name any file, and refusals and static pages are built through the same
 * reply structure.
 */
#include "QpSandboxAnswers.h"


#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Replaced by the base URL before any other placeholder is expanded.
const QString kBase = u"${base}"_s;

// Paths and variant values come from the client: only these shapes may name a file.
bool isPostPath(const QString& path) {
    // Each segment holds only letters, digits and underscores, segments are joined by single
    // slashes, and the path ends in .do. So no segment can be ".." and no path can start at the
    // root.
    static const QRegularExpression re(u"^[A-Za-z0-9_]+(/[A-Za-z0-9_]+)*\\.do$"_s);
    return re.match(path).hasMatch();
}

bool isVariantValue(const QString& value) {
    // Each variant part is 1 to 64 letters, digits, underscores or hyphens.
    static const QRegularExpression re(u"^[A-Za-z0-9_-]{1,64}$"_s);
    return re.match(value).hasMatch();
}

QJsonObject readTable(const QString& file, QString* error) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = u"cannot read %1"_s.arg(file);
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parseError);
    // An empty file or a top-level array fails here and yields an empty object, which load()
    // treats as failure.
    if (!doc.isObject()) {
        *error = u"%1 is no JSON object: %2"_s.arg(file, parseError.errorString());
        return {};
    }
    return doc.object();
}

QpSandboxReply jsonReply(const QJsonObject& envelope) {
    QpSandboxReply reply;
    reply.httpStatus = 200;
    reply.contentType = "application/json;charset=UTF-8";
    reply.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    // A missing head.status gives 0, matching the reply's meaning of an answer without an
    // envelope.
    reply.headStatus = envelope.value(u"head"_s).toObject().value(u"status"_s).toInt();
    return reply;
}

// QJsonObject values are copies, so each level is rebuilt and put back; a step whose value is not
// an object becomes an empty object. Example: steps ["head", "beginTime"] copy head, set beginTime
// and reinsert head.
QJsonObject setAt(QJsonObject object, const QStringList& steps, int index, const QJsonValue& value) {
    const QString& key = steps.at(index);
    if (index == steps.size() - 1)
        object.insert(key, value);
    else
        object.insert(key, setAt(object.value(key).toObject(), steps, index + 1, value));
    return object;
}

int intOf(const QJsonValue& value) {
    if (value.isDouble())
        return value.toInt();
    bool ok = false;
    // Numeric strings such as " 20 " count; anything else, null included, gives 0.
    const int n = value.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

QpSandboxAnswers::QpSandboxAnswers(const QString& fixturesDir) : m_dir(fixturesDir) {}

bool QpSandboxAnswers::load(QString* error) {
    if (!m_dir.exists()) {
        *error = u"no fixtures folder %1"_s.arg(m_dir.absolutePath());
        return false;
    }
    m_rules = readTable(m_dir.filePath(u"_sandbox/rules.json"_s), error);
    // A readable table with no entries also fails, since an empty object comes back on every
    // error.
    return !m_rules.isEmpty();
}

QString QpSandboxAnswers::fixtureName(const QString& path, const QString& suffix, const QString& variant) {
    if (!isPostPath(path))
        return {};
    // Every @-separated part is checked, so "member@3001" passes while "member@" fails on its
    // empty part.
    if (!variant.isEmpty())
        for (const QString& part : variant.split(QLatin1Char('@')))
            if (!isVariantValue(part))
                return {};
    QString name = path.chopped(3);
    if (!variant.isEmpty())
        name += QLatin1Char('@') + variant;
    return name + suffix;
}

QJsonValue QpSandboxAnswers::valueAt(const QJsonValue& root, const QString& keyPath) {
    QJsonValue value = root;
    for (const QString& step : keyPath.split(QLatin1Char('.'))) {
        // A missing step yields undefined rather than a default, so callers can tell absence from
        // a null value.
        if (!value.isObject())
            return QJsonValue(QJsonValue::Undefined);
        value = value.toObject().value(step);
    }
    return value;
}

void QpSandboxAnswers::setValueAt(QJsonObject& root, const QString& keyPath, const QJsonValue& value) {
    const QStringList steps = keyPath.split(QLatin1Char('.'));
    root = setAt(root, steps, 0, value);
}

QString QpSandboxAnswers::valueText(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole numbers below 9e15 print as integers, so 3001.0 gives "3001"; other numbers use 15
        // significant digits, so 0.5 gives "0.5".
        if (std::floor(d) == d && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QJsonValue::String:
        return value.toString().trimmed();
    case QJsonValue::Bool:
        return value.toBool() ? u"true"_s : u"false"_s;
    default:
        // Null, undefined, arrays and objects give empty text, which the filters treat as no
        // value.
        return {};
    }
}

QString QpSandboxAnswers::readFixture(const QString& name, const QString& baseUrl, bool* found) const {
    *found = false;
    if (name.isEmpty())
        return {};
    // An empty name stands for a rejected path or variant and never reaches the file system.
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    *found = true;
    QString text = QString::fromUtf8(file.readAll()).replace(kBase, baseUrl);
    // ${date+N} is today plus N days ("2026-12-13"), so that dates such as pick-up windows stay ahead.
    static const QRegularExpression date(u"\\$\\{date([+-][0-9]+)?\\}"_s);
    QRegularExpressionMatch match;
    // Each pass searches from the start and replaces one placeholder, so the loop ends once none
    // is left. ${date+3} becomes the date three days after today, and ${date} becomes today.
    while ((match = date.match(text)).hasMatch())
        text.replace(match.capturedStart(), match.capturedLength(),
                     QDate::currentDate().addDays(match.captured(1).toInt()).toString(Qt::ISODate));
    // ${base64:TEXT} is TEXT in Base64, for parameters the client decodes (an address under ${base}).
    static const QRegularExpression base64(u"\\$\\{base64:((?:[^{}]|\\{[^{}]*\\})*)\\}"_s);
    // Runs after ${base} and the dates are expanded, so the encoded text carries their values. The
    // pattern allows one level of inner braces, and Base64 output holds no placeholder, so the
    // loop ends.
    while ((match = base64.match(text)).hasMatch())
        text.replace(match.capturedStart(), match.capturedLength(), QString::fromLatin1(match.captured(1).toUtf8().toBase64()));
    return text;
}

QpSandboxReply QpSandboxAnswers::refusal(const QString& path, int status, const QString& exception) {
    // The id is the last path segment without ".do": "app/interface/user/signin.do" gives
    // "signin". Begin and end time are both now.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QJsonObject head{{u"status"_s, status},
                           {u"exception"_s, exception},
                           {u"version"_s, u"1.0"_s},
                           {u"id"_s, path.section(QLatin1Char('/'), -1).chopped(3)},
                           {u"beginTime"_s, double(now)},
                           {u"endTime"_s, double(now)}};
    return jsonReply(QJsonObject{{u"head"_s, head}, {u"body"_s, QJsonObject()}});
}

QJsonArray QpSandboxAnswers::filtered(const QJsonArray& items, const QJsonArray& filters,
                                      const QJsonObject& requestBody) const {
    QJsonArray kept = items;
    for (const QJsonValue& entry : filters) {
        const QJsonObject filter = entry.toObject();
        // The filter's request key names the request field whose text selects the items.
        const QString wanted = valueText(requestBody.value(filter.value(u"request"_s).toString()));
        // A filter whose request value is empty narrows nothing.
        if (wanted.isEmpty())
            continue;
        bool ignored = false;
        for (const QJsonValue& skip : filter.value(u"ignore"_s).toArray())
            ignored = ignored || valueText(skip) == wanted;
        const QJsonObject groups = filter.value(u"groups"_s).toObject();
        // A value listed under ignore, or one missing from a non-empty groups table, also leaves
        // the list unchanged.
        if (ignored || (!groups.isEmpty() && !groups.contains(wanted)))
            continue;
        QStringList group;
        // With groups, the request value maps to the item texts it accepts.
        for (const QJsonValue& member : groups.value(wanted).toArray())
            group << valueText(member);
        const QString match = filter.value(u"match"_s).toString(u"equals"_s);
        const QString itemPath = filter.value(u"item"_s).toString();
        QJsonArray next;
        for (const QJsonValue& item : kept) {
            // Items are read through firstValueAt, so the item key may list alternatives joined by
            // "|".
            const QJsonValue value = firstValueAt(item, itemPath);
            const QString text = valueText(value);
            bool keep = false;
            // With groups the match mode is not used. Otherwise: contains ignores case; in accepts
            // any of the comma-separated request values; days keeps dates from the last N days, so
            // "7" keeps today and the six days before; after compares the raw numbers; atLeast and
            // atMost compare against the request number; any other mode must equal.
            if (!groups.isEmpty())
                keep = group.contains(text);
            else if (match == QLatin1String("contains"))
                keep = text.contains(wanted, Qt::CaseInsensitive);
            else if (match == QLatin1String("in"))
                keep = wanted.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(text);
            else if (match == QLatin1String("days"))   // a date in the last N days, today counting as one
                keep = QDate::fromString(text.left(10), Qt::ISODate) >= QDate::currentDate().addDays(1 - wanted.toLongLong());
            else if (match == QLatin1String("after"))
                keep = value.toDouble() > requestBody.value(filter.value(u"request"_s).toString()).toVariant().toDouble();
            else if (match == QLatin1String("atLeast"))
                keep = value.toDouble() >= wanted.toDouble();
            else if (match == QLatin1String("atMost"))
                keep = value.toDouble() <= wanted.toDouble();
            else
                keep = text == wanted;
            if (keep)
                next.append(item);
        }
        // Each filter narrows the result of the previous one, so the filters combine as AND.
        kept = next;
    }
    return kept;
}

QJsonValue QpSandboxAnswers::firstValueAt(const QJsonValue& root, const QString& keyPaths) {
    for (const QString& keyPath : keyPaths.split(QLatin1Char('|'))) {
        const QJsonValue value = valueAt(root, keyPath);
        // A null counts as absent too, so "a|b" falls through to b when a is null.
        if (!value.isUndefined() && !value.isNull())
            return value;
    }
    return QJsonValue(QJsonValue::Undefined);
}

QJsonArray QpSandboxAnswers::sorted(const QJsonArray& items, const QJsonObject& sort, const QJsonObject& requestBody) {
    // The request names a field, and the rule's items table maps that field to key paths; an
    // unknown field gives an empty path.
    const QString field = valueText(requestBody.value(sort.value(u"request"_s).toString()));
    const QString itemPath = sort.value(u"items"_s).toObject().value(field).toString();
    if (itemPath.isEmpty())
        return items;   // no sort asked for, or the fixture's own order
    // Any direction other than "desc", including none, sorts ascending.
    const bool descending = valueText(requestBody.value(sort.value(u"direction"_s).toString())) ==
                            QLatin1String("desc");
    // The key is a number or the number a text starts with ("0.8km" -> 0.8); entries without one go last.
    static const QRegularExpression number(u"^\\s*(-?[0-9]+(\\.[0-9]+)?)"_s);
    auto keyOf = [&](const QJsonValue& item) -> std::optional<double> {
        const QJsonValue value = firstValueAt(item, itemPath);
        if (value.isDouble())
            return value.toDouble();
        const QRegularExpressionMatch match = number.match(valueText(value));
        if (match.hasMatch())
            return match.captured(1).toDouble();
        return std::nullopt;
    };
    QList<QJsonValue> list(items.begin(), items.end());
    // stable_sort keeps the fixture order among equal keys and among keyless items.
    std::stable_sort(list.begin(), list.end(), [&](const QJsonValue& a, const QJsonValue& b) {
        const std::optional<double> x = keyOf(a);
        const std::optional<double> y = keyOf(b);
        // A keyed item comes before a keyless one, and two keyless items compare equal.
        if (!x || !y)
            return x.has_value() && !y.has_value();
        return descending ? *x > *y : *x < *y;
    });
    QJsonArray out;
    for (const QJsonValue& item : list)
        out.append(item);
    return out;
}

QpSandboxReply QpSandboxAnswers::answer(const QString& path, const QJsonObject& requestBody,
                                        const QString& baseUrl, const QString& accountVariant,
                                        const QJsonObject& requestHead) const {
    bool found = false;
    // A plain-text answer (the avatar upload answers with the new picture's address).
    const QString text = readFixture(fixtureName(path, u".txt"_s), baseUrl, &found);
    if (found) {
        QpSandboxReply reply;
        reply.httpStatus = 200;
        reply.contentType = "text/plain;charset=UTF-8";
        reply.body = text.trimmed().toUtf8();
        return reply;
    }
    QpSandboxReply failure;
    const QJsonObject envelope = fixture(path, requestBody, baseUrl, accountVariant, &failure, requestHead);
    return envelope.isEmpty() ? failure : finish(path, envelope, requestBody);
}

QJsonObject QpSandboxAnswers::fixture(const QString& path, const QJsonObject& requestBody, const QString& baseUrl,
                                      const QString& accountVariant, QpSandboxReply* failure,
                                      const QJsonObject& requestHead) const {
    *failure = QpSandboxReply();   // unknown path: 404 with an empty body
    const QJsonObject rule = m_rules.value(path).toObject();
    QString variant;
    const QString variantKey = rule.value(u"variant"_s).toString();
    if (!variantKey.isEmpty()) {
        // "head.<key>" reads the request head (the selected city), any other key the request body.
        variant = variantKey.startsWith(QLatin1String("head.")) ? valueText(requestHead.value(variantKey.mid(5)))
                                                                : valueText(requestBody.value(variantKey));
    }
    // The most particular file first: the account's for the request's value, the value's, the account's, the default.
    QStringList candidates;
    // With account variant "member" and request value "3001" the candidates are "member@3001",
    // "3001", "member" and the empty default.
    if (!accountVariant.isEmpty() && !variant.isEmpty())
        candidates << accountVariant + QLatin1Char('@') + variant;
    if (!variant.isEmpty())
        candidates << variant;
    if (!accountVariant.isEmpty())
        candidates << accountVariant;
    candidates << QString();
    bool found = false;
    QString source;
    for (const QString& candidate : std::as_const(candidates)) {
        // A candidate whose variant fails the checks yields an empty name, so it is skipped and
        // the search goes on.
        source = readFixture(fixtureName(path, u".json"_s, candidate), baseUrl, &found);
        if (found)
            break;
    }
    // No file for any candidate keeps the 404 failure set above.
    if (!found)
        return {};

    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(source.toUtf8(), &parseError);
    // An empty object is reported as broken too, because callers read an empty envelope as
    // failure.
    if (!doc.isObject() || doc.object().isEmpty()) {
        failure->httpStatus = 500;
        failure->contentType = "text/plain;charset=UTF-8";
        failure->body = u"fixture of %1 is no JSON object: %2"_s.arg(path, parseError.errorString()).toUtf8();
        return {};
    }
    QJsonObject envelope = doc.object();
    const QString tokenPrefix = rule.value(u"token"_s).toString();
    // The token is the rule's prefix, a hyphen and the 32 hexadecimal digits of a new UUID, so
    // each answer gets a new token.
    if (!tokenPrefix.isEmpty())
        setValueAt(envelope, u"body.token"_s,
                   QString(tokenPrefix + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128)));
    return envelope;
}

QpSandboxReply QpSandboxAnswers::finish(const QString& path, QJsonObject envelope, const QJsonObject& requestBody) const {
    const QJsonObject rule = m_rules.value(path).toObject();
    const QString listPath = rule.value(u"list"_s).toString();
    // A list path that does not lead to an array leaves the envelope as it is.
    if (!listPath.isEmpty() && valueAt(envelope, listPath).isArray()) {
        const QJsonArray all = sorted(filtered(valueAt(envelope, listPath).toArray(),
                                               rule.value(u"filters"_s).toArray(), requestBody),
                                      rule.value(u"sort"_s).toObject(), requestBody);
        // startIdx is clamped into 0..size, so a start past the end gives an empty page.
        const int start = qBound(0, intOf(requestBody.value(u"startIdx"_s)), int(all.size()));
        const int pageSize = intOf(requestBody.value(u"pageSize"_s));
        // Widened, so that a huge page size cannot overflow the sum.
        const int end = pageSize > 0 ? int(qMin(qint64(all.size()), qint64(start) + pageSize)) : int(all.size());
        QJsonArray pageItems;
        for (int i = start; i < end; ++i)
            pageItems.append(all.at(i));
        setValueAt(envelope, listPath, pageItems);
        const QString hasMorePath = rule.value(u"hasMore"_s).toString();
        if (!hasMorePath.isEmpty())
            setValueAt(envelope, hasMorePath, end < all.size());
    }

    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Every finished answer gets the current time in both head fields, replacing whatever the
    // fixture holds.
    setValueAt(envelope, u"head.beginTime"_s, double(now));
    setValueAt(envelope, u"head.endTime"_s, double(now));
    return jsonReply(envelope);
}

QpSandboxReply QpSandboxAnswers::page(const QString& path, const QString& baseUrl) const {
    // Only a single name under pages/ ending in .html or .css may be read, so no other file of the
    // folder is served.
    static const QRegularExpression re(u"^pages/[A-Za-z0-9_-]+\\.(html|css)$"_s);
    QpSandboxReply reply;
    bool found = false;
    const QString text = re.match(path).hasMatch() ? readFixture(path, baseUrl, &found) : QString();
    // A rejected or missing page leaves the default 404 reply with an empty body.
    if (!found)
        return reply;
    reply.httpStatus = 200;
    reply.contentType = path.endsWith(QLatin1String(".css")) ? "text/css;charset=UTF-8" : "text/html;charset=UTF-8";
    reply.body = text.toUtf8();
    return reply;
}
