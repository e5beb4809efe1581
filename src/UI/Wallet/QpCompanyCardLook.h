#pragma once
#include <QString>
#include <optional>

// How a company card's state shows on a card row or on the card's detail page: the text beside the
// balance, the stamp, the card's ground and the text colours. An unset part keeps the view's own look.
struct QpCompanyCardLook {
    enum class Colours { Own, Grey, DarkWithRedAmount };

    std::optional<QString> tipText;   // "[可用余额]" and the like
    std::optional<QString> mark;      // the stamp's image name; empty hides the stamp
    std::optional<QString> ground;    // the ground's image name
    Colours colours = Colours::Own;

    // The rows of the card lists: -3 soon expiring (usable, red stamp), -2 expired, 0 suspended.
    static QpCompanyCardLook row(int status);
    // The detail page: 1 usable, -3 soon expiring, -2 expired, 0 suspended (both on the grey ground).
    static QpCompanyCardLook detail(int status);
};
