/*
 * Keeps one account's delivery addresses as a JSON array seeded from the address-list fixture, and
 * serves the list, add, update, delete and postage calls that addPaths() routes to it. Each change
 * builds an address through addressFrom(), stores it, then runs keepOneDefault() so that a
 * non-empty list ends with exactly one default, and answers with the whole list. Region full names
 * come from a per-folder cache of the region table, which the postage computation shares.
 */
#include "QpSandboxAddresses.h"

#include "QpSandboxJson.h"
#include "QpSandboxPaths.h"
#include "QpSandboxUserData.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>

using namespace Qt::StringLiterals;
using namespace QpSandboxJson;

namespace {

// The full name of a region ("上海市徐汇区") from _sandbox/regions.json, made from the application's
// region database; empty for an id it lacks.
QString regionFullName(const QString& fixturesDir, const QString& regionId) {
    // The cache is static and keyed by folder. A missing or unreadable table is cached as empty,
    // so it is not read again and every lookup then yields an empty name.
    static QHash<QString, QJsonObject> names;   // per fixtures folder, read once
    auto it = names.find(fixturesDir);
    if (it == names.end()) {
        QFile file(fixturesDir + u"/_sandbox/regions.json"_s);
        QJsonObject table;
        if (file.open(QIODevice::ReadOnly)) table = QJsonDocument::fromJson(file.readAll()).object();
        it = names.insert(fixturesDir, table);
    }
    return it->value(regionId).toString();
}

}  // namespace

void QpSandboxAddresses::addPaths(QpSandboxPaths& paths) {
    // Each path is tied to one of the methods below, reached through QpSandboxUserData's addresses
    // member.
    paths.add(u"userInfo/getUserAddressList.do"_s, &QpSandboxUserData::addresses, &QpSandboxAddresses::list);
    paths.add(u"userInfo/addUserAddress.do"_s, &QpSandboxUserData::addresses, &QpSandboxAddresses::add);
    paths.add(u"userInfo/updateUserAddress.do"_s, &QpSandboxUserData::addresses, &QpSandboxAddresses::update);
    paths.add(u"userInfo/delUserAddress.do"_s, &QpSandboxUserData::addresses, &QpSandboxAddresses::remove);
    paths.add(u"order/calculatePostMoney.do"_s, &QpSandboxUserData::addresses, &QpSandboxAddresses::postage);
}

void QpSandboxAddresses::seed(const QpSandboxFixtures& fixtures) {
    m_addresses = fixtures.value(u"userInfo/getUserAddressList.do"_s, u"body.list"_s).toArray();
}

QJsonObject QpSandboxAddresses::defaultAddress() const {
    for (const QJsonValue& address : m_addresses)
        if (address.toObject().value(u"isDefault"_s).toBool())
            return address.toObject();
    return m_addresses.isEmpty() ? QJsonObject() : m_addresses.first().toObject();
}

QJsonObject QpSandboxAddresses::addressFrom(QJsonObject entry, const QJsonObject& body, const QString& fixturesDir) const {
    // Only fields present in the request are written, so an update keeps the fields it does not
    // send.
    for (const char* key : {"address", "fullName", "phoneNo", "postcode", "tagName"})
        if (body.contains(QLatin1String(key)))
            entry.insert(QLatin1String(key), text(body.value(QLatin1String(key))));
    if (body.contains(u"regionId"_s)) {
        const QJsonValue regionId = number(body.value(u"regionId"_s));
        entry.insert(u"regionId"_s, regionId);
        // Reusing the spelling of an existing address in the same region keeps names consistent
        // with the fixture; only otherwise is the region table read.
        const int same = indexOf(m_addresses, u"regionId"_s, text(regionId));
        entry.insert(u"regionFullName"_s, same >= 0 ? m_addresses.at(same).toObject().value(u"regionFullName"_s)
                                                    : QJsonValue(regionFullName(fixturesDir, text(regionId))));
    }
    if (body.contains(u"isDefault"_s)) {
        const QJsonValue flag = body.value(u"isDefault"_s);
        // A flag that is not a JSON boolean counts as true only when text() renders it as "1".
        entry.insert(u"isDefault"_s, flag.isBool() ? flag.toBool() : text(flag) == u"1"_s);
    }
    return entry;
}

qint64 QpSandboxAddresses::postageCents(const QString& fixturesDir, const QJsonValue& regionId) {
    // An id missing from the region table gives an empty name and so the 1200-cent rate.
    return regionFullName(fixturesDir, text(regionId)).startsWith(u"上海市"_s) ? 0 : 1200;
}

void QpSandboxAddresses::keepOneDefault(int preferred) {
    // Example: flags [false, true, true] with preferred -1 pick index 1 and end as [false, true,
    // false]; with preferred 2 they end as [false, false, true].
    int chosen = preferred;
    for (qsizetype i = 0; chosen < 0 && i < m_addresses.size(); ++i)
        if (m_addresses.at(i).toObject().value(u"isDefault"_s).toBool())
            chosen = int(i);
    // Only an empty list keeps chosen at -1, and then the loop below does nothing.
    if (chosen < 0 && !m_addresses.isEmpty())
        chosen = 0;
    for (qsizetype i = 0; i < m_addresses.size(); ++i) {
        QJsonObject entry = m_addresses.at(i).toObject();
        entry.insert(u"isDefault"_s, i == chosen);
        m_addresses.replace(i, entry);
    }
}

void QpSandboxAddresses::list(QpSandboxCall& call) { call.answer(u"body.list"_s, m_addresses); }

void QpSandboxAddresses::add(QpSandboxCall& call) {
    // The new address starts as non-default with a fresh id and the signed-in user's id; the
    // request's isDefault may override that.
    const QJsonObject entry = addressFrom({{u"addressId"_s, call.newId().toDouble()},
                                           {u"userId"_s, double(call.data.profile.userId())},
                                           {u"isDefault"_s, false}},
                                          call.body, call.fixtures.fixturesDir());
    m_addresses.append(entry);
    // A new default wins over the old one; otherwise the existing default stays.
    keepOneDefault(entry.value(u"isDefault"_s).toBool() ? int(m_addresses.size()) - 1 : -1);
    list(call);
}

void QpSandboxAddresses::update(QpSandboxCall& call) {
    const int i = indexOf(m_addresses, u"addressId"_s, text(call.body.value(u"addressId"_s)));
    // An unknown addressId is refused without touching the list.
    if (i < 0)
        return call.refuse(u"收货地址不存在"_s);
    const QJsonObject entry = addressFrom(m_addresses.at(i).toObject(), call.body, call.fixtures.fixturesDir());
    m_addresses.replace(i, entry);
    // If the request clears the flag of the only default, the fallback picks the first address,
    // which may be this same one.
    keepOneDefault(entry.value(u"isDefault"_s).toBool() ? i : -1);
    list(call);
}

void QpSandboxAddresses::remove(QpSandboxCall& call) {
    const int i = indexOf(m_addresses, u"addressId"_s, text(call.body.value(u"addressId"_s)));
    // Removing an unknown id is not refused; the call still answers with the list.
    if (i >= 0)
        m_addresses.removeAt(i);
    // When the removed address was the default, the first remaining one becomes the default.
    keepOneDefault(-1);
    list(call);
}

void QpSandboxAddresses::postage(QpSandboxCall& call) {
    // Only the presence of regionId is checked; its value goes to postageCents as it is.
    if (!call.body.contains(u"regionId"_s))
        return call.refuse(u"请选择收货地址"_s);
    call.answer(u"body.postMoney"_s, yuan(postageCents(call.fixtures.fixturesDir(), call.body.value(u"regionId"_s))));
}
