/*
 * Lists the message, region, home and city, merchant, store, address, wallet, voucher and charity
 * model classes as 51 pointers to their staticModelClass functions. The list is built on the first
 * call and returned by reference after that. A class is declared only when someone calls its
 * entry. The pointers refer to static functions, so the entries stay valid for the whole run.
 */
#include "QpModelCatalogs.h"

#include "QpHomePageSearchModel.h"
#include "QpMerchantList.h"
#include "QpMerchantModle.h"
#include "QpMerchantModleItem.h"
#include "QpModelCharityAdItem.h"
#include "QpModelCharityDetail.h"
#include "QpModelCharityDetailItem.h"
#include "QpModelCharityDetailOptionItem.h"
#include "QpModelCharityHome.h"
#include "QpModelCharityListItem.h"
#include "QpModelCharityMine.h"
#include "QpModelCity.h"
#include "QpModelCityItem.h"
#include "QpModelCompanyVoucher.h"
#include "QpModelCompanyVoucherItem.h"
#include "QpModelCompanyVoucherList.h"
#include "QpModelCompanyVoucherStat.h"
#include "QpModelDeliveryAddress.h"
#include "QpModelDiscount.h"
#include "QpModelFavoriteMerchantList.h"
#include "QpModelFavoriteStoreList.h"
#include "QpModelHomeAdItem.h"
#include "QpModelHomeFuncItem.h"
#include "QpModelHomeMainPageInfo.h"
#include "QpModelHomeMiddleAdItem.h"
#include "QpModelHomeSearchItem.h"
#include "QpModelMemberInfo.h"
#include "QpModelMerchantAgreement.h"
#include "QpModelMerchantDetail.h"
#include "QpModelMerchantDiscount.h"
#include "QpModelMerchantListByRecharge.h"
#include "QpModelMerchantMerberCard.h"
#include "QpModelMerchantVoucherItem.h"
#include "QpModelMerchantVoucherList.h"
#include "QpModelMessage.h"
#include "QpModelMyWallet.h"
#include "QpModelPayDonateBack.h"
#include "QpModelPersonalWelfare.h"
#include "QpModelPushMessage.h"
#include "QpModelPushNotification.h"
#include "QpModelRegion.h"
#include "QpModelStore.h"
#include "QpModelStoreDetail.h"
#include "QpModelStoreItem.h"
#include "QpModelStoreList.h"
#include "QpModelUserAddress.h"
#include "QpModelWalletChange.h"
#include "QpModelWalletItem.h"
#include "QpModelWelfareRecordItem.h"
#include "QpModelWelfareRecordList.h"
#include "QpWalletChangeItem.h"

const std::vector<QpModelClassOf>& qpModelCatalogPlaces() {
    // As a function-local static, the vector is initialized once, even under concurrent first
    // calls, and its entries keep the order written here.
    static const std::vector<QpModelClassOf> classes = {
        &QpModelMessage::staticModelClass,
        &QpModelPushMessage::staticModelClass,
        &QpModelPushNotification::staticModelClass,
        &QpModelRegion::staticModelClass,
        &QpModelHomeMainPageInfo::staticModelClass,
        &QpModelHomeAdItem::staticModelClass,
        &QpModelHomeMiddleAdItem::staticModelClass,
        &QpModelHomeFuncItem::staticModelClass,
        &QpModelCity::staticModelClass,
        &QpModelCityItem::staticModelClass,
        &QpHomePageSearchModel::staticModelClass,
        &QpModelHomeSearchItem::staticModelClass,
        &QpModelDiscount::staticModelClass,
        &QpMerchantModle::staticModelClass,
        &QpMerchantModleItem::staticModelClass,
        &QpMerchantList::staticModelClass,
        &QpModelFavoriteMerchantList::staticModelClass,
        &QpModelMerchantListByRecharge::staticModelClass,
        &QpModelMerchantDetail::staticModelClass,
        &QpModelMerchantDiscount::staticModelClass,
        &QpModelMerchantMerberCard::staticModelClass,
        &QpModelMerchantAgreement::staticModelClass,
        &QpModelMemberInfo::staticModelClass,
        &QpModelStoreItem::staticModelClass,
        &QpModelStore::staticModelClass,
        &QpModelStoreList::staticModelClass,
        &QpModelFavoriteStoreList::staticModelClass,
        &QpModelStoreDetail::staticModelClass,
        &QpModelDeliveryAddress::staticModelClass,
        &QpModelUserAddress::staticModelClass,
        &QpModelMyWallet::staticModelClass,
        &QpModelPersonalWelfare::staticModelClass,
        &QpModelWelfareRecordList::staticModelClass,
        &QpModelWelfareRecordItem::staticModelClass,
        &QpModelWalletChange::staticModelClass,
        &QpWalletChangeItem::staticModelClass,
        &QpModelWalletItem::staticModelClass,
        &QpModelCompanyVoucherStat::staticModelClass,
        &QpModelCompanyVoucherList::staticModelClass,
        &QpModelMerchantVoucherList::staticModelClass,
        &QpModelCompanyVoucherItem::staticModelClass,
        &QpModelCompanyVoucher::staticModelClass,
        &QpModelMerchantVoucherItem::staticModelClass,
        &QpModelCharityHome::staticModelClass,
        &QpModelCharityAdItem::staticModelClass,
        &QpModelCharityListItem::staticModelClass,
        &QpModelCharityDetail::staticModelClass,
        &QpModelCharityDetailItem::staticModelClass,
        &QpModelCharityDetailOptionItem::staticModelClass,
        &QpModelCharityMine::staticModelClass,
        &QpModelPayDonateBack::staticModelClass,
    };
    // Returns a reference, so the vector is not copied per call.
    return classes;
}
