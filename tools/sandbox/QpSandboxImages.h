// Placeholder pictures of the sandbox: one PNG per entry of _sandbox/images.json (size, colour and a
// short label), drawn once at start-up so that every picture address in the fixtures is served from
// this machine.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

class QpSandboxImages {
public:
    // Draws every picture of the table; false (with a reason) when the table cannot be read.
    bool load(const QString& tableFile, QString* error);
    // The PNG bytes of "images/<name>.png"; empty for an unknown name.
    QByteArray png(const QString& path) const;
    qsizetype count() const { return m_png.size(); }

private:
    QHash<QString, QByteArray> m_png;
};
