#pragma once
#include <QString>
#include <QVariantMap>

class QpModelHomeAdItem;
class QpModelHomeFuncItem;

// Where a tapped home advertisement or menu entry leads, decided without any screen so the table of
// destinations can be checked on its own. The home page opens what this returns.
struct QpHomeRoute {
    enum class Kind { Nothing, Screen, Web, Upgrade };
    enum class Stack { Own, Frame };
    Kind kind = Kind::Nothing;
    QString storyboard;
    QString screen;          // the class name the screen is registered under
    QVariantMap inputs;      // handed over with QpSetScreenInputs
    Stack stack = Stack::Own;
    QString address;         // Web: the address to load, already escaped
};

namespace QpHomeRoutes {
// The destination of an advertisement. Types 3 and 5 write their quote-replaced parameter back into
// the advertisement, so a second tap reads the replaced text.
QpHomeRoute forAdvert(QpModelHomeAdItem& advert);
QpHomeRoute forMenu(const QpModelHomeFuncItem& item);
// The leading integer of a text as a number read reads it: blanks, a sign, digits; 0 without digits,
// saturated past 64 bits.
qint64 leadingInteger(const QString& text);
// The address to open for a server-given web address: percent escapes added for UTF-8 (existing
// "%xx" escapes kept); empty when it is not http or https with a host.
QString webAddress(const QString& text);
}  // namespace QpHomeRoutes
