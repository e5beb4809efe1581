// Maps a large generated list answer (2,000 entries of a rich model) and prints the time of parsing
// alone (QJsonDocument) and of parsing plus mapping, each timed in runs of its own, and the
// allocations made while mapping.
//
//   bench_model_mapping [parse|map]
#include "QpModelClass.h"
#include "QpModelMapper.h"
#include "QpModelPkgBase.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

using namespace Qt::StringLiterals;

// Counts every heap allocation of the process (glibc), so that the mapping's own allocations can be
// measured: operator new and Qt's containers both end in malloc.
namespace {
// Relaxed ordering is enough: the counter is only added to and read on the thread that does the
// mapping, and its value matters only as a difference between two reads.
std::atomic<long long> g_allocations{0};
}

extern "C" {
// These are glibc's own allocator entry points. The replacements below forward to them, because
// calling malloc from inside the replacement malloc would call itself.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

// Each call adds one, whatever its size. free is not replaced, so the counter measures calls made,
// not blocks still held.
void* malloc(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
// A realloc counts as one allocation whether the block grows, shrinks or stays where it is.
void* realloc(void* p, std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}

namespace {

// In the generated answer, each product's "orderStore" object fills one of these, so a full
// mapping builds 2,000 of them.
class BenchStore : public QpModelDerived<BenchStore, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();
    QpNumber storeId;
    QpText storeName;
    QpText address;
    QpText phone;
    double longitude = 0;
    double latitude = 0;
};

// The function-local static is built on the first call, and C++ makes that initialization happen
// only once even across threads. Every later call returns the same descriptor.
const QpModelClass& BenchStore::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<BenchStore>(
        "BenchStore", QpModelKeyPaths::Own,
        {
            qpProperty<&BenchStore::storeId>("storeId"),
            qpProperty<&BenchStore::storeName>("storeName"),
            qpProperty<&BenchStore::address>("address"),
            qpProperty<&BenchStore::phone>("phone"),
            qpProperty<&BenchStore::longitude>("longitude"),
            qpProperty<&BenchStore::latitude>("latitude"),
        });
    return cls;
}

// Each generated product carries two of these, so 4,000 in all. "enabled" is true only for the
// first of the pair.
class BenchDiscount : public QpModelDerived<BenchDiscount, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();
    QpNumber discountId;
    QpText name;
    QpNumber memberPrice;
    bool enabled = false;
};

const QpModelClass& BenchDiscount::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<BenchDiscount>(
        "BenchDiscount", QpModelKeyPaths::Own,
        {
            qpProperty<&BenchDiscount::discountId>("discountId"),
            qpProperty<&BenchDiscount::name>("name"),
            qpProperty<&BenchDiscount::memberPrice>("memberPrice"),
            qpProperty<&BenchDiscount::enabled>("enabled"),
        });
    return cls;
}

// The fields span every kind the mapper handles: QpNumber, QpText, plain integers, bool, double,
// float, QpArray, QpDictionary, one nested model reference and one model list. A single answer
// therefore exercises each mapping path.
class BenchProduct : public QpModelDerived<BenchProduct, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();
    QpNumber productId;
    QpText productName;
    QpText introduction;
    QpNumber price;
    QpNumber discountPrice;
    QpNumber marketPrice;
    QpText httpImageUrl;
    QpNumber productType;
    qint64 stock = 0;
    qint64 salesCount = 0;
    bool isFavorite = false;
    bool isOnSale = false;
    double weight = 0;
    float rating = 0;
    QpNumber merchantId;
    QpText merchantName;
    QpText createTime;
    QpText updateTime;
    QpNumber givingRule;
    QpText givingRuleDetail;
    // The generator sends JSON null here in every entry.
    QpNumber hardMoney;
    QpArray tags;
    QpDictionary attributes;
    // Filled from the JSON key "orderStore", the second argument of its qpProperty below, not from
    // "store".
    QpModelRef<BenchStore> store;
    QpModelList<BenchDiscount> discounts;
    // The server side sends this as the text "2". The property is declared with integerAsNumber(),
    // and timeParseAndMap rejects the run unless the last entry reads 2.
    quint64 offlinePayType = 0;
    qint32 status = 0;
};

const QpModelClass& BenchProduct::staticModelClass() {
    // Unlike the two nested models, this one is declared with QpModelKeyPaths::Extended. A second
    // string passed to qpProperty names the key the value is read from.
    static const QpModelClass cls = QpModelClass::declare<BenchProduct>(
        "BenchProduct", QpModelKeyPaths::Extended,
        {
            qpProperty<&BenchProduct::productId>("productId"),
            qpProperty<&BenchProduct::productName>("productName"),
            qpProperty<&BenchProduct::introduction>("introduction"),
            qpProperty<&BenchProduct::price>("price"),
            qpProperty<&BenchProduct::discountPrice>("discountPrice"),
            qpProperty<&BenchProduct::marketPrice>("marketPrice"),
            qpProperty<&BenchProduct::httpImageUrl>("httpImageUrl"),
            qpProperty<&BenchProduct::productType>("productType"),
            qpProperty<&BenchProduct::stock>("stock"),
            qpProperty<&BenchProduct::salesCount>("salesCount"),
            qpProperty<&BenchProduct::isFavorite>("isFavorite"),
            qpProperty<&BenchProduct::isOnSale>("isOnSale"),
            qpProperty<&BenchProduct::weight>("weight"),
            qpProperty<&BenchProduct::rating>("rating"),
            qpProperty<&BenchProduct::merchantId>("merchantId"),
            qpProperty<&BenchProduct::merchantName>("merchantName"),
            qpProperty<&BenchProduct::createTime>("createTime"),
            qpProperty<&BenchProduct::updateTime>("updateTime"),
            qpProperty<&BenchProduct::givingRule>("givingRule"),
            qpProperty<&BenchProduct::givingRuleDetail>("givingRuleDetail"),
            qpProperty<&BenchProduct::hardMoney>("hardMoney"),
            qpProperty<&BenchProduct::tags>("tags"),
            qpProperty<&BenchProduct::attributes>("attributes"),
            qpProperty<&BenchProduct::store>("store", "orderStore"),
            qpProperty<&BenchProduct::discounts>("discounts"),
            qpProperty<&BenchProduct::offlinePayType>("offlinePayType").integerAsNumber(),
            qpProperty<&BenchProduct::status>("status"),
        });
    return cls;
}

// The top-level model: its three properties reach into "body" by dotted paths. The answer's "head"
// object is therefore read into none of its fields.
class BenchProductList : public QpModelDerived<BenchProductList, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();
    bool hasMore = false;
    qint64 total = 0;
    QpModelList<BenchProduct> list;
};

const QpModelClass& BenchProductList::staticModelClass() {
    // For example, "body.products.list" walks body, then products, then list in the generated
    // answer to reach the 2,000 products.
    static const QpModelClass cls = QpModelClass::declare<BenchProductList>(
        "BenchProductList", QpModelKeyPaths::Extended,
        {
            qpProperty<&BenchProductList::hasMore>("hasMore", "body.hasMore"),
            qpProperty<&BenchProductList::total>("total", "body.total"),
            qpProperty<&BenchProductList::list>("list", "body.products.list"),
        });
    return cls;
}

// The generator, the result check in timeParseAndMap and the allocation arithmetic in main all
// depend on this count.
constexpr int kEntries = 2000;
// Measured runs per side; main loops kRuns + 2 times and drops the first two.
constexpr int kRuns = 25;

// Built once, before any timing. Store values cycle through 50 variants and merchant values
// through 20, so many texts repeat across entries.
QByteArray generateAnswer() {
    QJsonArray list;
    for (int i = 0; i < kEntries; ++i) {
        QJsonObject store{{u"storeId"_s, 9000 + i % 50},
                          {u"storeName"_s, u"门店 %1 号店"_s.arg(i % 50)},
                          {u"address"_s, u"上海市浦东新区世纪大道 %1 号 %2 室"_s.arg(i).arg(100 + i % 900)},
                          {u"phone"_s, u"021-5%1"_s.arg(1000000 + i)},
                          {u"longitude"_s, 121.5 + i * 0.0001},
                          {u"latitude"_s, 31.2 + i * 0.0001}};
        QJsonArray discounts;
        for (int d = 0; d < 2; ++d)
            discounts.append(QJsonObject{{u"discountId"_s, i * 10 + d},
                                         {u"name"_s, u"会员折扣 %1"_s.arg(d)},
                                         {u"memberPrice"_s, 88.5 - d},
                                         {u"enabled"_s, d == 0}});
        // Besides the rich fields, isOnSale is sent as the number 1 although the model field is a
        // bool, and offlinePayType is sent as text.
        QJsonObject product{
            {u"productId"_s, 100000 + i},
            {u"productName"_s, u"商品名称 %1 优选礼盒装"_s.arg(i)},
            {u"introduction"_s, u"这是第 %1 件商品的介绍文字，包含规格、产地与保存方式等说明，供列表页展示使用。"_s.arg(i)},
            {u"price"_s, 99.9 + i},
            {u"discountPrice"_s, 89.9 + i},
            {u"marketPrice"_s, 120 + i},
            {u"httpImageUrl"_s, u"https://img.example.com/products/%1/main_800x800.jpg"_s.arg(100000 + i)},
            {u"productType"_s, i % 3},
            {u"stock"_s, 500 - i % 500},
            {u"salesCount"_s, i * 7},
            {u"isFavorite"_s, i % 2 == 0},
            {u"isOnSale"_s, 1},
            {u"weight"_s, 0.75},
            {u"rating"_s, 4.5},
            {u"merchantId"_s, 300 + i % 20},
            {u"merchantName"_s, u"商户 %1"_s.arg(i % 20)},
            {u"createTime"_s, u"2024-03-01 10:00:00"_s},
            {u"updateTime"_s, u"2024-03-02 11:30:00"_s},
            {u"givingRule"_s, 2},
            {u"givingRuleDetail"_s, u"每消费 100 元赠送 10 积分"_s},
            {u"hardMoney"_s, QJsonValue(QJsonValue::Null)},
            {u"tags"_s, QJsonArray{u"新品"_s, u"包邮"_s, u"限时"_s}},
            {u"attributes"_s, QJsonObject{{u"color"_s, u"红"_s}, {u"size"_s, u"L"_s}}},
            {u"orderStore"_s, store},
            {u"discounts"_s, discounts},
            {u"offlinePayType"_s, u"2"_s},
            {u"status"_s, 1},
        };
        list.append(product);
    }
    // Both "head" and "body" are present, as in a real answer, but only "body" is reached by the
    // mapping paths.
    QJsonObject answer{
        {u"head"_s, QJsonObject{{u"status"_s, 200}, {u"exception"_s, u""_s}, {u"version"_s, u"1"_s},
                                {u"id"_s, u"getProducts"_s}, {u"beginTime"_s, 1}, {u"endTime"_s, 2}}},
        {u"body"_s, QJsonObject{{u"hasMore"_s, true},
                                 {u"total"_s, kEntries},
                                 {u"products"_s, QJsonObject{{u"list"_s, list}}}}},
    };
    // Compact output carries no whitespace. Its size is what main prints in MB.
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

// Takes a copy because it sorts. For 25 values it returns index 12, the true middle; for an even
// count it returns the upper of the two middle values. at() throws on an empty vector, and main
// only calls it for a side that ran.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Dereferencing min_element of an empty vector is undefined behaviour, so, like median, it is only
// called on filled vectors.
double minimum(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

// Wall time and this thread's CPU time (which a loaded machine does not stretch) of one run.
struct Timing {
    // The -1 defaults mark a failed run, which main detects with wallMs < 0.
    double wallMs = -1;
    double cpuMs = -1;
};

// CPU time of the calling thread only, in milliseconds: tv_sec 2 and tv_nsec 500,000,000 give
// 2,500 ms.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// One timed run of parsing alone; everything it made is freed before it returns.
Timing timeParse(const QByteArray& json) {
    QElapsedTimer timer;
    timer.start();
    const double cpu = threadCpuMs();
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Both times are taken while the document is still alive, so freeing it on return lies outside
    // the measured span.
    const Timing t{timer.nsecsElapsed() / 1e6, threadCpuMs() - cpu};
    // A failed parse returns Timing{}, so main exits with 1.
    return document.isObject() ? t : Timing{};
}

// One timed run of parsing and mapping; everything it made is freed before it returns.
Timing timeParseAndMap(const QByteArray& json) {
    QElapsedTimer timer;
    timer.start();
    const double cpu = threadCpuMs();
    const QJsonDocument document = QJsonDocument::fromJson(json);
    const QpModelRef<BenchProductList> mapped = QpModelMapper::fromJson<BenchProductList>(document.object());
    const Timing t{timer.nsecsElapsed() / 1e6, threadCpuMs() - cpu};
    // The result counts only if the model exists, holds all 2,000 products, and the last one's
    // offlinePayType came out as 2 from the text "2". Otherwise Timing{} makes main exit with 2.
    if (!mapped || mapped->list.size() != kEntries || mapped->list.at(kEntries - 1).offlinePayType != 2)
        return {};
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    // "parse" or "map" runs only that side (parse alone, or parse + map), so that the two can be run
    // as separate processes, e.g. under an outside timer. Without one, the runs alternate
    // (parse, map, map, parse, ...), each starting from nothing the other left behind.
    const QByteArray side = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    // Exit codes: 1 means the parse failed, 2 a mapping run failed, 3 the counted mapping failed,
    // and 4 a bad argument.
    if (!side.isEmpty() && side != "parse" && side != "map") {
        std::fprintf(stderr, "usage: bench_model_mapping [parse|map]\n");
        return 4;
    }
    // With no argument both flags are true, and both sides run in the same process.
    const bool parseSide = side != "map";
    const bool mapSide = side != "parse";
    const QByteArray json = generateAnswer();

    std::vector<double> parse, parseCpu;
    std::vector<double> parseAndMap, parseAndMapCpu;
    // 27 iterations; runs 0 and 1 only warm up, leaving kRuns measured runs per side.
    for (int run = 0; run < kRuns + 2; ++run) {
        // Runs where run % 4 is 0 or 3 parse first; those where it is 1 or 2 map first. Each order
        // thus appears about equally often among the measured runs.
        const bool parseFirst = run % 4 == 0 || run % 4 == 3;
        // Zero rather than -1, so the side that does not run passes the failure checks below.
        Timing parseRun{0, 0}, totalRun{0, 0};
        if (parseSide && parseFirst) parseRun = timeParse(json);
        if (mapSide) totalRun = timeParseAndMap(json);
        if (parseSide && !parseFirst) parseRun = timeParse(json);
        if (parseRun.wallMs < 0) return 1;
        if (totalRun.wallMs < 0) return 2;
        if (run < 2)
            continue;  // warm-up
        if (parseSide) {
            parse.push_back(parseRun.wallMs);
            parseCpu.push_back(parseRun.cpuMs);
        }
        if (mapSide) {
            parseAndMap.push_back(totalRun.wallMs);
            parseAndMapCpu.push_back(totalRun.cpuMs);
        }
    }

    std::printf("model mapping benchmark: %d entries, %.2f MB of JSON, %d runs per side (wall median / best, CPU median)\n",
                kEntries, json.size() / 1048576.0, kRuns);
    if (parseSide)
        std::printf("  parse alone (QJsonDocument): %8.2f ms / %8.2f ms, CPU %8.2f ms\n", median(parse), minimum(parse),
                    median(parseCpu));
    if (mapSide)
        std::printf("  parse + map:                 %8.2f ms / %8.2f ms, CPU %8.2f ms\n", median(parseAndMap),
                    minimum(parseAndMap), median(parseAndMapCpu));
    // The ratio needs both medians, so it is printed only when both sides ran in this process.
    if (parseSide && mapSide)
        std::printf("  parse + map / parse alone:   %8.2fx wall, %.2fx CPU (target 2x or less)\n",
                    median(parseAndMap) / median(parse), median(parseAndMapCpu) / median(parseCpu));
    // A parse-only process stops here, since the allocation count concerns the mapping alone.
    if (!mapSide)
        return 0;

    // The mapping's own allocations, counted after the timed runs on a document parsed beforehand.
    // What the values themselves need: each product, its store and its two discounts are models,
    // and each product's discount list is one list; the answer, its head and its list add three.
    // Beyond that, reading an integer that the server sends as text (offlinePayType "2" here) takes
    // one temporary copy of the text, as Qt gives no view of a JSON string.
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Only the mapping call lies between the two reads, so allocations made by parsing into
    // document are not counted.
    const long long before = g_allocations.load();
    const QpModelRef<BenchProductList> mapped = QpModelMapper::fromJson<BenchProductList>(document.object());
    const long long mapAllocations = g_allocations.load() - before;
    if (!mapped)
        return 3;
    // Per entry there is a product, its store, two discounts and one discount list, which makes 5.
    // Times 2,000 plus 3, that gives 10,003.
    const long long needed = kEntries * (1 + 1 + 2 + 1) + 3;
    // One temporary text per entry, for offlinePayType: 2,000.
    const long long textScalars = kEntries;
    // The "other" figure is simply the remainder after the two expected counts are subtracted, so
    // it is negative if the mapping allocated fewer than expected.
    std::printf("  allocations while mapping:   %lld (%.2f per entry): %lld for models and lists, %lld temporary\n"
                "                               texts of integers sent as text, %lld other\n",
                mapAllocations, double(mapAllocations) / kEntries, needed, textScalars,
                mapAllocations - needed - textScalars);
    return 0;
}
