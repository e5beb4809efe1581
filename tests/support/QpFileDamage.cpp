#include "QpFileDamage.h"
#include <QByteArray>
#include <QFile>

bool QpDamageFile(const QString& path, QpFileDamage how) {
    if (how == QpFileDamage::None) return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = file.readAll();
    file.close();
    if (data.isEmpty()) return false;
    if (how == QpFileDamage::Removed) return file.remove();
    QByteArray left;
    if (how == QpFileDamage::CutInHalf) left = data.left(data.size() / 2);
    else if (how == QpFileDamage::Garbled) left = QByteArray("\x8f\x03\xfe garbled \x00\x01", 14);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(left) == left.size();
}
