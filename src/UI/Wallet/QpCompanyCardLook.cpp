/*
 * Maps a card's status number to its look, with separate tables for list rows and for the detail
 * page.
 */
#include "QpCompanyCardLook.h"

using namespace Qt::StringLiterals;

QpCompanyCardLook QpCompanyCardLook::row(int status) {
    switch (status) {
    case -3: return {u"[可用余额]"_s, u"ic_jjks_red"_s, u"qyq_e_small_bg"_s, Colours::DarkWithRedAmount};
    case -2: return {u"[过期余额]"_s, u"ic_guoqi_gray"_s, std::nullopt, Colours::Own};
    case 0: return {u"[停用余额]"_s, u"ic_tingyong_gray"_s, std::nullopt, Colours::Own};
    // Any other status, status 1 on a row included, leaves every part unset, so the view keeps its
    // own look.
    default: return {};
    }
}

QpCompanyCardLook QpCompanyCardLook::detail(int status) {
    switch (status) {
    // An empty stamp name, as opposed to an unset one, hides the stamp on a usable card's detail.
    case 1: return {u"[可用余额]"_s, QString(), std::nullopt, Colours::Own};
    case -3: return {u"[可用余额]"_s, u"ic_jjks_red"_s, std::nullopt, Colours::Own};
    case -2: return {u"[过期余额]"_s, u"ic_guoqi_gray"_s, u"qyq_i_big_bg"_s, Colours::Grey};
    case 0: return {u"[停用余额]"_s, u"ic_tingyong_gray"_s, u"qyq_i_big_bg"_s, Colours::Grey};
    default: return {};
    }
}
