#pragma once
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

// Images by the names the screens use ("ic_back-vector_l", "ic_nosignal", ...). A picture bundled
// among the resources wins; otherwise the image is drawn here, in code, as a simple flat icon in
// the application's colours. Drawn images are made at twice their point size (pixel ratio 2) and
// kept once made. A name that is neither bundled nor drawn gives a null image.
class QpImages {
public:
    static QImage named(const QString& name);
    static QPixmap pixmap(const QString& name);
    // Whether the name has a drawing of ours, and every such name.
    static bool isDrawn(const QString& name);
    static QStringList drawnNames();
    // The size in points of a drawn image (an empty size for other names).
    static QSize drawnSize(const QString& name);
};
