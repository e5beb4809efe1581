/*
 * Defines the start-up and home-page paths, each with its own answer model.
 */
#include "QpApiSystem.h"

namespace QpApiSystem {

// The only path in this set that starts with cdn/ rather than app/.
const QpAnswerPath<QpModelCheckCDN> kCheckCdn("cdn/interface/cdn/checkCdn.do");
const QpAnswerPath<QpModelCheckUpdate> kCheckUpdate("app/interface/version/checkUpdate.do");
const QpAnswerPath<QpModelSystemCache> kGetSystemCache("app/interface/system/getSystemCache.do");
const QpAnswerPath<QpModelHomeMainPageInfo> kGetMainPageInfo("app/interface/system/getMainPageInfo.do");
const QpAnswerPath<QpModelCity> kGetCitys("app/interface/region/getCitys.do");

}  // namespace QpApiSystem
