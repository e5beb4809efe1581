/*
 * Runs ICU regular expressions over Qt strings. Text passes between the two as UTF-16 code units
 * with no transcoding, and each pattern is compiled once into a process-wide cache. Each public
 * call builds a fresh RegexMatcher from the cached pattern. firstMatchGroups is built on
 * allMatchGroups, and groupsOf reads group 0 plus every capture group of the matcher's current
 * match.
 */
#include "QpRegex.h"
#include <QHash>
#include <memory>
#include <unicode/regex.h>

namespace {

icu::UnicodeString unicode(const QString& text) {
    // Lengths stay in UTF-16 units on both sides, so match positions reported by ICU line up with
    // QString indexes.
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString qstring(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// Compiled patterns are kept: the same few patterns are used again and again on the main thread.
const icu::RegexPattern* compiled(const QString& pattern) {
    // Entries are never evicted, so the cache grows by one entry for each distinct pattern text it
    // is given.
    static QHash<QString, std::shared_ptr<icu::RegexPattern>> cache;
    auto it = cache.constFind(pattern);
    if (it != cache.constEnd()) return it->get();
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::shared_ptr<icu::RegexPattern> result(icu::RegexPattern::compile(unicode(pattern), 0, parseError, status));
    // A failed compile caches null, so later calls with the same bad pattern return null without
    // compiling it again.
    if (U_FAILURE(status)) result.reset();
    cache.insert(pattern, result);
    return result.get();
}

QStringList groupsOf(icu::RegexMatcher& matcher) {
    QStringList groups;
    UErrorCode status = U_ZERO_ERROR;
    for (int32_t g = 0; g <= matcher.groupCount(); ++g) {
        // The status is reset for each group so that one failed group does not mark the later
        // groups as failed too.
        status = U_ZERO_ERROR;
        const icu::UnicodeString value = matcher.group(g, status);
        groups << (U_SUCCESS(status) ? qstring(value) : QString());
    }
    return groups;
}

}  // namespace

QStringList QpRegex::firstMatchGroups(const QString& pattern, const QString& text) {
    // Every match is collected before the first is taken, so the whole text is scanned even when
    // only the first match is used.
    const QList<QStringList> all = allMatchGroups(pattern, text);
    return all.isEmpty() ? QStringList() : all.first();
}

QList<QStringList> QpRegex::allMatchGroups(const QString& pattern, const QString& text) {
    QList<QStringList> out;
    const icu::RegexPattern* p = compiled(pattern);
    // With an invalid pattern the result is an empty list, the same as no match.
    if (!p) return out;
    const icu::UnicodeString input = unicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(p->matcher(input, status));
    if (U_FAILURE(status)) return out;
    while (matcher->find()) out.append(groupsOf(*matcher));
    return out;
}

QStringList QpRegex::split(const QString& pattern, const QString& text) {
    const icu::RegexPattern* p = compiled(pattern);
    if (!p) return {text};
    const icu::UnicodeString input = unicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(p->matcher(input, status));
    if (U_FAILURE(status)) return {text};
    QStringList pieces;
    int32_t start = 0;
    while (matcher->find()) {
        status = U_ZERO_ERROR;
        const int32_t s = matcher->start(status);
        const int32_t e = matcher->end(status);
        // If ICU cannot report a match's positions, splitting stops and everything after the last
        // cut becomes the final piece.
        if (U_FAILURE(status)) break;
        // A zero-width match at the very start still cuts, which gives an empty first piece. Only
        // an empty match that lands exactly where the previous cut ended is skipped.
        if (e == s && s == start && s != 0) continue;   // an empty match right after the last one
        pieces << qstring(icu::UnicodeString(input, start, s - start));
        start = e;
    }
    // The tail is always appended. Example: ",\s*" on "a, b,c" cuts at 1–3 and 4–5, giving "a",
    // "b", "c". No match at all returns the whole text as one piece.
    pieces << qstring(icu::UnicodeString(input, start));
    return pieces;
}

bool QpRegex::matchesWhole(const QString& pattern, const QString& text) {
    const icu::RegexPattern* p = compiled(pattern);
    if (!p) return false;
    const icu::UnicodeString input = unicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(p->matcher(input, status));
    if (U_FAILURE(status)) return false;
    // matches() anchors at both ends, unlike find(). An ICU error reads as no match.
    const bool result = matcher->matches(status);
    return U_SUCCESS(status) && result;
}
