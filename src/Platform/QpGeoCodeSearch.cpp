/*
 * Reverse geocoding against a fixed table of place centres: lookUp picks the nearest centre and
 * either names the point after it or reports ResultNotFound when that centre is beyond
 * kRadiusMetres. reverseGeoCode queues lookUp on a delayed callback and counts the search in
 * m_pending until that callback runs, then hands the result and error code to the delegate.
 */
#include "QpGeoCodeSearch.h"
#include "QpClock.h"
#include <QPointer>
#include <limits>

namespace {
QpGeoCodeSearch::Place place(const char* province, const char* city, const char* district, const char* street,
                             double latitude, double longitude) {
    // The street number is left empty, so the street name is the last part of every address.
    return {{QString::fromUtf8(province), QString::fromUtf8(city), QString::fromUtf8(district),
             QString::fromUtf8(street), QString()},
            {latitude, longitude}};
}
}  // namespace

const QList<QpGeoCodeSearch::Place>& QpGeoCodeSearch::places() {
    // City centres; a municipality is its own province.
    static const QList<Place> table = {
        place("上海市", "上海市", "黄浦区", "南京东路", 31.235577, 121.479563),
        place("上海市", "上海市", "浦东新区", "世纪大道", 31.221300, 121.544700),
        place("北京市", "北京市", "东城区", "东长安街", 39.908722, 116.397499),
        place("天津市", "天津市", "和平区", "南京路", 39.125596, 117.190182),
        place("重庆市", "重庆市", "渝中区", "民族路", 29.557200, 106.577000),
        place("广东省", "广州市", "越秀区", "府前路", 23.129163, 113.264435),
        place("广东省", "深圳市", "福田区", "福中三路", 22.543096, 114.057865),
        place("浙江省", "杭州市", "上城区", "延安路", 30.274084, 120.155070),
        place("江苏省", "南京市", "玄武区", "北京东路", 32.060255, 118.796877),
        place("江苏省", "苏州市", "姑苏区", "人民路", 31.298886, 120.585316),
        place("四川省", "成都市", "青羊区", "人民南路", 30.657000, 104.066000),
        place("湖北省", "武汉市", "江岸区", "解放大道", 30.592850, 114.305539),
        place("陕西省", "西安市", "碑林区", "东大街", 34.261000, 108.942300),
    };
    return table;
}

QpGeoCodeSearch::QpGeoCodeSearch(QObject* parent) : QObject(parent) {}

QpReverseGeoCodeResult QpGeoCodeSearch::lookUp(const QpLocationCoordinate& point, int* error) {
    const Place* best = nullptr;
    // Starting at the largest double lets the first entry always become best; the strict
    // comparison keeps the earlier entry on a tie.
    double bestDistance = std::numeric_limits<double>::max();
    for (const Place& p : places()) {
        const double d = p.centre.distanceTo(point);
        if (d < bestDistance) {
            bestDistance = d;
            best = &p;
        }
    }
    QpReverseGeoCodeResult result;
    // The queried point is returned even when nothing is found.
    result.location = point;
    if (!best || bestDistance > kRadiusMetres) {
        if (error) *error = ResultNotFound;
        return result;
    }
    if (error) *error = NoError;
    result.addressDetail = best->detail;
    const auto& d = best->detail;
    // When province and city are equal, the province is dropped so the name is not repeated: "A",
    // "A", district "B", street "C" gives "ABC".
    result.address = (d.province == d.city ? QString() : d.province) + d.city + d.district + d.streetName + d.streetNumber;
    return result;
}

bool QpGeoCodeSearch::reverseGeoCode(const QpReverseGeoCodeOption& option) {
    if (!option.reverseGeoPoint.isValid()) return false;
    ++m_pending;
    const QpLocationCoordinate point = option.reverseGeoPoint;
    // If the searcher is destroyed before the delay ends, the callback returns without touching
    // it.
    QPointer<QpGeoCodeSearch> self(this);
    QpDispatch::after(kAnswerDelayMs, this, [self, point]() {
        if (!self) return;
        --self->m_pending;
        int error = NoError;
        const QpReverseGeoCodeResult result = lookUp(point, &error);
        // Without a delegate the answer is dropped, but the search has still left the pending
        // count.
        if (auto* d = self->delegate()) d->onGetReverseGeoCodeResult(self, result, error);
    });
    return true;
}
