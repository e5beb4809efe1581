#pragma once
#include <QString>
#include <QVariantMap>

#include "QpScreens.h"

class QpModelHomeAdItem;
class QpModelHomeFuncItem;

// Where a tapped home advertisement or menu entry leads, decided without any screen so the table of
// destinations can be checked on its own. The home page opens what this returns.
struct QpHomeRoute {
    enum class Kind { Nothing, Screen, Web, Upgrade };
    enum class Stack { Own, Frame };
    Kind kind = Kind::Nothing;
    QpScreenId screen;       // Screen: the screen to open
    QVariantMap inputs;      // handed over with QpSetScreenInputs
    Stack stack = Stack::Own;
    QString address;         // Web: the address to load, already escaped
};

namespace QpHomeRoutes {
// The destination of an advertisement. Types 3 and 5 write their quote-replaced parameter back into
// the advertisement, so a second tap reads the replaced text.
QpHomeRoute forAdvert(QpModelHomeAdItem& advert);
QpHomeRoute forMenu(const QpModelHomeFuncItem& item);
// The address to open for a server-given web address: percent escapes added for UTF-8 (existing
// "%xx" escapes kept); empty when it is not http or https with a host.
QString webAddress(const QString& text);
}  // namespace QpHomeRoutes
