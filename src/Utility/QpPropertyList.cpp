/*
 * Parses a property list held in memory with libplist and turns its tree into nested Qt values.
 * fromData hands the bytes to plist_from_memory, holds the root in a unique_ptr that calls
 * plist_free, and walks the tree recursively through toVariant. fromResource only fetches the
 * bundle bytes first. Every converted value holds its own copy of strings and bytes, so nothing
 * points into the tree once it is freed.
 */
#include "QpPropertyList.h"
#include "QpBundle.h"
#include <QVariantList>
#include <QVariantMap>
#include <plist/plist.h>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

QVariant toVariant(plist_t node, int depth) {
    // Nesting deeper than 64 levels gives an invalid QVariant for that subtree instead of
    // recursing further, so a very deeply nested document cannot exhaust the stack.
    if (!node || depth > 64) return {};
    switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        if (!iter) return map;
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            // The iterator signals the end by giving a null value. The key is allocated for each
            // item and must be freed by the caller, including on that final call.
            plist_dict_next_item(node, iter, &key, &value);
            if (!value) {
                free(key);
                break;
            }
            // insert replaces any entry that already has the same key, so a repeated key keeps its
            // last value.
            if (key) map.insert(QString::fromUtf8(key), toVariant(value, depth + 1));
            free(key);
        }
        free(iter);
        return map;
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t n = plist_array_get_size(node);
        for (uint32_t i = 0; i < n; ++i) list.append(toVariant(plist_array_get_item(node, i), depth + 1));
        return list;
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        // The explicit length keeps strings that contain NUL characters intact.
        return QString::fromUtf8(text, qsizetype(length));
    }
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return bool(b);
    }
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        // libplist keeps negative integers in the same node kind, as their two's complement.
        return qint64(v);
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return d;
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return QByteArray(bytes, qsizetype(length));
    }
    // Dates, UIDs and any other node kinds become invalid QVariants, which then sit as invalid
    // entries inside maps and lists.
    default:
        return {};
    }
}

}  // namespace

QVariant QpPropertyList::fromData(const QByteArray& data) {
    if (data.isEmpty()) return {};
    plist_t root = nullptr;
    // libplist detects XML or binary itself. A parse failure leaves root null.
    plist_from_memory(data.constData(), uint32_t(data.size()), &root);
    if (!root) return {};
    std::unique_ptr<void, decltype(&plist_free)> owner(root, &plist_free);
    return toVariant(root, 0);
}

QVariant QpPropertyList::fromResource(const QString& name, const QString& type) {
    return fromData(QpBundle::dataForResource(name, type));
}
