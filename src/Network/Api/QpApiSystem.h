#pragma once
#include "QpModelCheckCDN.h"
#include "QpModelCheckUpdate.h"
#include "QpModelCity.h"
#include "QpModelHomeMainPageInfo.h"
#include "QpModelSystemCache.h"
#include "QpTypedRequest.h"

// Start-up and the home page: server addresses, version, system cache, cities, home page.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiSystem {

extern const QpAnswerPath<QpModelCheckCDN> kCheckCdn;
extern const QpAnswerPath<QpModelCheckUpdate> kCheckUpdate;
extern const QpAnswerPath<QpModelSystemCache> kGetSystemCache;
extern const QpAnswerPath<QpModelHomeMainPageInfo> kGetMainPageInfo;
extern const QpAnswerPath<QpModelCity> kGetCitys;

}  // namespace QpApiSystem
