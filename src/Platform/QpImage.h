#pragma once
#include <QImage>
#include <QString>

// Images among the bundled resources, by name ("ic_back" or "ic_back.png"). A name never leaves
// the bundle: names with path separators or ".." find nothing. "@2x" variants are preferred and
// carry their pixel ratio.
class QpImage {
public:
    static QImage named(const QString& name);
    static void clearCache();
};
