// What the sandbox answers: the fixture files of a fixtures folder, shaped by the small table of
// dynamic rules in _sandbox/rules.json (fresh tokens, variants chosen by a request key, filters and
// paging of list answers). The demo accounts and the sign-in check are QpSandboxAccounts'.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

struct QpSandboxReply {
    int httpStatus = 404;
    QByteArray contentType;
    QByteArray body;
    int headStatus = 0;   // the answer head's status, 0 when the answer is no envelope
};

class QpSandboxAnswers {
public:
    explicit QpSandboxAnswers(const QString& fixturesDir);

    // Reads the rule table; false (with a reason) when it is missing or malformed.
    bool load(QString* error);

    // The answer to a posted path such as "app/interface/user/signin.do" with the request's "body".
    // baseUrl ("http://127.0.0.1:18080/") replaces ${base} in the fixture texts. accountVariant is the
    // signed-in account's fixture variant, such as "member": the account's file for the request's
    // variant ("<name>@member@3001.json") comes first, then the request's variant file
    // ("<name>@3001.json"), then the account's file ("<name>@member.json"), then the default file.
    // requestHead is the request's "head", for variants chosen by a head key.
    QpSandboxReply answer(const QString& path, const QJsonObject& requestBody, const QString& baseUrl,
                          const QString& accountVariant = {}, const QJsonObject& requestHead = {}) const;

    // The two halves of answer() for callers that change the answer in between: the fixture envelope
    // of a path (empty, with *failure set, for an unknown path or a broken fixture),
    // and the finished reply (lists filtered and paged by the path's rule, head times set).
    QJsonObject fixture(const QString& path, const QJsonObject& requestBody, const QString& baseUrl,
                        const QString& accountVariant, QpSandboxReply* failure,
                        const QJsonObject& requestHead = {}) const;
    QpSandboxReply finish(const QString& path, QJsonObject envelope, const QJsonObject& requestBody) const;
    // A refusal: head status and exception text, empty body, as the server answers a refused call.
    static QpSandboxReply refusal(const QString& path, int status, const QString& exception);

    // The rule of a path in _sandbox/rules.json (empty when it has none).
    QJsonObject rule(const QString& path) const { return m_rules.value(path).toObject(); }
    // A static page "pages/<name>.html", ${base} replaced as in the answers.
    QpSandboxReply page(const QString& path, const QString& baseUrl) const;

    QString fixturesDir() const { return m_dir.absolutePath(); }

    // The fixture file of a path: "app/interface/user/signin.do" -> "app/interface/user/signin.json";
    // with a variant "…/signin@20002.json", with an account's variant too "…/signin@member@20002.json".
    // Empty for a path or variant that cannot name a fixture.
    static QString fixtureName(const QString& path, const QString& suffix, const QString& variant = {});
    // The value at a dotted key path ("body.merchants.list"); undefined when a step is missing.
    static QJsonValue valueAt(const QJsonValue& root, const QString& keyPath);
    static void setValueAt(QJsonObject& root, const QString& keyPath, const QJsonValue& value);
    // The value at the first of several key paths joined by "|" that is present ("discount.memberPrice|product.salePrice").
    static QJsonValue firstValueAt(const QJsonValue& root, const QString& keyPaths);
    // A request or item value as text for comparisons: numbers without a needless fraction.
    static QString valueText(const QJsonValue& value);

private:
    QString readFixture(const QString& name, const QString& baseUrl, bool* found) const;
    // The list in the order a rule's "sort" asks for: {"request": key naming the field, "direction": key
    // whose value "desc" sorts descending, "items": field -> key paths}; a field without an entry keeps
    // the fixture's order. Keys are numbers or texts read by their leading number ("0.8km").
    static QJsonArray sorted(const QJsonArray& items, const QJsonObject& sort, const QJsonObject& requestBody);
    QJsonArray filtered(const QJsonArray& items, const QJsonArray& filters, const QJsonObject& requestBody) const;

    QDir m_dir;
    QJsonObject m_rules;
};
