#pragma once
#include <QHash>
#include <QString>
#include <optional>

// A string table: key to display text.
using QpStringTable = QHash<QString, QString>;

// What the utility functions read of the session holder (the application delegate): the text
// language, the two string tables and the push device token. The holder implements this and
// registers itself with QpUtility::setSessionProvider, so this layer never reaches above itself.
class QpSessionProvider {
public:
    virtual ~QpSessionProvider() = default;
    // Non-zero selects the Chinese table, 0 the English one.
    virtual qint64 languageType() const = 0;
    // A table that could not be loaded is std::nullopt.
    virtual const std::optional<QpStringTable>& chineselanguage() const = 0;
    virtual const std::optional<QpStringTable>& englishlanguage() const = 0;
    // The push device token as upper-case hex text; null until the platform delivers one.
    virtual QString deviceToken() const = 0;
};
