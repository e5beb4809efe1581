#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Regular expressions with ICU semantics: the capture groups of the first match, the capture
// groups of every match, and splitting by a pattern. An invalid pattern matches nothing.
class QpRegex {
public:
    // Group 0 (the whole match) followed by each capture group of the first match anywhere in the
    // text; empty when there is no match. A group that did not take part gives an empty text.
    static QStringList firstMatchGroups(const QString& pattern, const QString& text);
    // The groups (as above) of every match, in order.
    static QList<QStringList> allMatchGroups(const QString& pattern, const QString& text);
    // The pieces between matches of the pattern.
    static QStringList split(const QString& pattern, const QString& text);
    // Whether the whole text matches.
    static bool matchesWhole(const QString& pattern, const QString& text);
};
