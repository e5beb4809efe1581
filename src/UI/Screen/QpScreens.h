/*
 * Names each storyboard and screen as a pair of string views over literals, so a QpScreenId is a
 * compile-time constant that owns no memory until storyboardString() or nameString() copies it
 * into a QString. QpMakeScreen passes both strings to QpScreenRegistry::instantiate, but
 * QpScreenHasName and QpFindScreen compare only the name. Two screens in different storyboards
 * must therefore not share a name. The group headings are only comments; the storyboard constant
 * in each initializer decides where a screen is registered. kAll repeats every QpScreens constant
 * once, in group order, so a new constant must also be added there for the test to make it.
 */
#pragma once
#include <QString>
#include <QStringView>

// Every storyboard and every screen the application opens by name, once. A screen is opened with
// QpPushScreen and one of these (QpScreenLookup.h); its class registers itself with QP_REGISTER_SCREEN
// under the same storyboard constant. A screen that is not built yet has a placeholder registered under
// its name in the folder that will own it, so that every name here can always be made (a test makes
// each one).

// A screen as the screen registry knows it: its storyboard and its identifier there (the class name,
// or the name of a tab's navigation scene).
struct QpScreenId {
    // Views over string literals with static storage; this is what lets each QpScreenId below be
    // constexpr without owning its text.
    QStringView storyboard;
    // Matched exactly and case-sensitively by QpScreenHasName against a storyboard identifier, a
    // placeholder's screen name or a class name.
    QStringView name;

    // Builds a new QString on every call; QpMakeScreen passes it to QpScreenRegistry::instantiate
    // as the storyboard key.
    QString storyboardString() const { return storyboard.toString(); }
    // The only part that QpFindScreen, QpPopToScreen and QpScreenHasName use, so a screen already
    // on a stack is found whatever its storyboard.
    QString nameString() const { return name.toString(); }
};

namespace QpStoryboards {
// A constant's name and its string often differ; code refers to the constant and only the string
// reaches the registry, so a screen and its registration stay in step while both use the same
// constant.
inline constexpr QStringView Address = u"AddressStoryboard";
inline constexpr QStringView Cards = u"Cards";
inline constexpr QStringView Cart = u"Cart";
inline constexpr QStringView Category = u"categrayStoryboard";
inline constexpr QStringView Charity = u"Charity";
inline constexpr QStringView CompanyCard = u"CompanyCardStoryboard";
inline constexpr QStringView City = u"cityStoryboard";
inline constexpr QStringView Favorite = u"Favorite";
inline constexpr QStringView GiftCard = u"GiftCardStoryboard";
// Holds only the FrameWork screen, which is listed with the Launch and Guide pages under one
// heading but lives apart from them.
inline constexpr QStringView FrameWork = u"FrameWork";
inline constexpr QStringView Guide = u"launch";          // the guide pages (lower case, unlike Launch)
inline constexpr QStringView Introduce = u"Introduce";
inline constexpr QStringView Launch = u"Launch";
inline constexpr QStringView Login = u"Login";
inline constexpr QStringView MainPage = u"MainPage";
inline constexpr QStringView Merchant = u"QpMerchant";
// Spans two headings below: the voucher history and recharge screens under Merchant, and the
// voucher list and history detail under company cards.
inline constexpr QStringView MerchantVoucher = u"MerchantVoucherStoryboard";
inline constexpr QStringView Message = u"Message";
inline constexpr QStringView Mine = u"Mine";
inline constexpr QStringView Order = u"QpOrderStoryboard";
// Holds the order detail screens, including MerchantVoucherDetail; the Order storyboard holds only
// the order list.
inline constexpr QStringView OrderDetail = u"OrderDetailStoryboard";
inline constexpr QStringView Pay = u"payStoryboard";
// QpSelectedViewController registers itself under this constant with QP_REGISTER_SCREEN, matching
// QpScreens::Selected.
inline constexpr QStringView Pop = u"Pop";
// Besides the product screens, this also holds CreateDeliveryCashOrder, which is listed under the
// Pay heading.
inline constexpr QStringView Product = u"ProductStoryboard";
inline constexpr QStringView ProductCoupon = u"ProductCouponStoryboard";
inline constexpr QStringView Recharge = u"Recharge";
inline constexpr QStringView Scanner = u"zbarStoryboard";
inline constexpr QStringView Search = u"Search";
inline constexpr QStringView Shop = u"Shop";
// Used only by the developer screens at the end of QpScreens.
inline constexpr QStringView Test = u"Test";
// Holds the wallet main page and the transfer and welfare screens; the gift card and recharge
// screens, also under the Wallet heading, use GiftCard and Recharge.
inline constexpr QStringView Wallet = u"wallet";
}  // namespace QpStoryboards

namespace QpScreens {
namespace S = QpStoryboards;

// Address
inline constexpr QpScreenId AddressChoose{S::Address, u"QpAddressChooseViewController"};
// The identifier is the class name, so a self-registered screen answers to this one string both as
// storyboard identifier and as class name.
inline constexpr QpScreenId AddressEdit{S::Address, u"QpAddressEditViewController"};
inline constexpr QpScreenId AddressForm{S::Address, u"QpAddNewAddressViewController"};
// The constant's name differs from its identifier; lookups see only the identifier string, which
// is distinct from the one CitySelect uses in the City storyboard.
inline constexpr QpScreenId AreaChoose{S::Address, u"QpCityChooseViewController"};
inline constexpr QpScreenId PickUpPlace{S::Address, u"QpPickUpPlaceViewController"};
// Cart
inline constexpr QpScreenId CartNavigation{S::Cart, u"cartNav"};
// Shares its name with QpStoryboards::Cart. Inside this namespace the bare name is the screen and
// S:: reaches the storyboard, as every initializer here does.
inline constexpr QpScreenId Cart{S::Cart, u"CartViewController"};
// Charity
inline constexpr QpScreenId CharityAgreement{S::Charity, u"QpCharityAgreementViewController"};
// The identifier has no ViewController suffix; identifiers follow no pattern, so each must be
// copied exactly as its class registers it.
inline constexpr QpScreenId CharityComplete{S::Charity, u"QpCharityComplete"};
inline constexpr QpScreenId CharityDetail{S::Charity, u"QpCharityDetailViewController"};
inline constexpr QpScreenId CharityList{S::Charity, u"QpCharityListViewController"};
inline constexpr QpScreenId CharityMyList{S::Charity, u"QpCharityMyListViewController"};
// City
inline constexpr QpScreenId CitySelect{S::City, u"QpCitySelectViewController"};
// Launch pages and the root frame
inline constexpr QpScreenId FrameWork{S::FrameWork, u"FrameWorkViewController"};
// Placed in the Guide storyboard, whose string differs from Launch's only by case; the registry
// keeps the two apart because matching is case-sensitive.
inline constexpr QpScreenId GuideLine{S::Guide, u"QpLaunchGuildLineViewController"};
// Placed in Launch, not Guide, although both share one heading.
inline constexpr QpScreenId Unavailable{S::Launch, u"QpLaunchUnvailbleViewController"};
// Login
inline constexpr QpScreenId LoginForget{S::Login, u"QpLoginForgetCheckViewController"};
inline constexpr QpScreenId LoginForgetReset{S::Login, u"QpLoginForgetResetViewController"};
inline constexpr QpScreenId LoginGesture{S::Login, u"QpLoginGestureViewController"};
inline constexpr QpScreenId LoginRegister{S::Login, u"QpLoginRegisterCheckViewController"};
inline constexpr QpScreenId LoginRegisterAgreement{S::Login, u"QpLoginRegisterAgreementViewController"};
inline constexpr QpScreenId LoginRegisterSelectRegion{S::Login, u"QpLoginRegisterSelectRegionViewController"};
inline constexpr QpScreenId LoginRegisterSetInfo{S::Login, u"QpLoginRegisterSetInfoViewController"};
inline constexpr QpScreenId LoginSignin{S::Login, u"QpLoginSiginViewController"};
// MainPage
inline constexpr QpScreenId MainPageNavigation{S::MainPage, u"mainPageNv"};
// The MainPage storyboard also holds the mainPageNv navigation scene, a scene name rather than a
// class name, made through the same registry call as any screen.
inline constexpr QpScreenId HomeSearch{S::MainPage, u"QpHomeSearchViewController"};
// Listed under MainPage but registered in the Introduce storyboard.
inline constexpr QpScreenId MainPageIntroduce{S::Introduce, u"MainPageIntroduceViewController"};
// Merchant
inline constexpr QpScreenId MerchantDetail{S::Merchant, u"QpMerchantDetailViewController"};
inline constexpr QpScreenId MerchantList{S::Merchant, u"QpMerchantListViewController"};
// Voucher screens appear under the Merchant heading and again under company cards; registration
// must match the storyboard, not the heading.
inline constexpr QpScreenId MerchantVoucherHistory{S::MerchantVoucher, u"QpMerchantVoucherHistoryViewController"};
inline constexpr QpScreenId MerchantVoucherRecharge{S::MerchantVoucher, u"QpMerchantVoucherRechargeViewController"};
// Message
inline constexpr QpScreenId MessageMain{S::Message, u"QpMessageMainViewController"};
// Mine
inline constexpr QpScreenId MineNavigation{S::Mine, u"mineNav"};
// Mine screens share S::Mine; Favorite and FavoriteList below are the exceptions and use
// S::Favorite.
inline constexpr QpScreenId AccountMerge{S::Mine, u"QpAccountMergeViewController"};
inline constexpr QpScreenId AccountMergeSecond{S::Mine, u"QpAccountMergeSecondViewController"};
inline constexpr QpScreenId MergeSuccess{S::Mine, u"QpMergeSuccessViewController"};
inline constexpr QpScreenId MineAbout{S::Mine, u"QpMineAboutViewController"};
inline constexpr QpScreenId MineConfig{S::Mine, u"QpMineConfigViewController"};
inline constexpr QpScreenId MineFeedback{S::Mine, u"QpMineFeedbackViewController"};
// Also shares its name with a storyboard constant, QpStoryboards::Favorite, which is reachable
// here only as S::Favorite.
inline constexpr QpScreenId Favorite{S::Favorite, u"FavoriteViewController"};
// Its identifier differs from Favorite's, which QpFindScreen relies on to tell the two apart
// because it ignores storyboards.
inline constexpr QpScreenId FavoriteList{S::Favorite, u"QpFavoriteViewController"};
inline constexpr QpScreenId MineHelp{S::Mine, u"QpMineHelpViewController"};
inline constexpr QpScreenId MineSecure{S::Mine, u"QpMineSecureViewController"};
inline constexpr QpScreenId MineSetting{S::Mine, u"QpMineSettingViewController"};
inline constexpr QpScreenId MineSwichIdentity{S::Mine, u"QpMineSwichIdentityViewController"};
inline constexpr QpScreenId MineUser{S::Mine, u"QpMineUserViewController"};
// Order
inline constexpr QpScreenId OrderList{S::Order, u"QpOrderListViewController"};
// Uses S::OrderDetail, while the other merchant voucher screens use S::MerchantVoucher.
inline constexpr QpScreenId MerchantVoucherDetail{S::OrderDetail, u"QpMerchantVoucherDetailViewController"};
inline constexpr QpScreenId NoStandardOrderDetail{S::OrderDetail, u"QpNoStandardorderDeatilViewController"};
inline constexpr QpScreenId OfflineProductDetail{S::OrderDetail, u"QpOfflineProductViewController"};
inline constexpr QpScreenId OrderDetail{S::OrderDetail, u"QpOrderDetailViewController"};
inline constexpr QpScreenId RechargeOrderDetail{S::OrderDetail, u"QpRechargeOrderDetailViewController"};
inline constexpr QpScreenId StandProductDetail{S::OrderDetail, u"QpStandProductViewController"};
// Pay
inline constexpr QpScreenId CreateDeliveryCashOrder{S::Product, u"QpCreateDeliveryCashOrder"};
// The Pay group spans three storyboards: CreateDeliveryCashOrder in Product, these in Pay, and
// ShopQuickOpResult in Shop.
inline constexpr QpScreenId NewNostandPay{S::Pay, u"QpNewNostandPayViewController"};
inline constexpr QpScreenId NewPay{S::Pay, u"QpNewPayViewController"};
// Shares its name with QpStoryboards::Pay; the initializer reaches the storyboard as S::Pay.
inline constexpr QpScreenId Pay{S::Pay, u"QpPayViewController"};
inline constexpr QpScreenId ScanPay{S::Pay, u"ScanPayViewController"};
// Listed under Pay but registered in the Shop storyboard.
inline constexpr QpScreenId ShopQuickOpResult{S::Shop, u"QpShopQuickOpResultViewController"};
// Product
inline constexpr QpScreenId NostandProductCreateSuccess{S::Product, u"QpNostandProductCreateSuccessViewController"};
inline constexpr QpScreenId OrderConfirm{S::Product, u"QpOrderConfirmViewController"};
inline constexpr QpScreenId ProductApplyInfo{S::Product, u"QpProductApplyInfoViewController"};
inline constexpr QpScreenId ProductDetail{S::Product, u"QpProductDetailViewController"};
inline constexpr QpScreenId ProductFilter{S::Product, u"QpProductFilterViewController"};
inline constexpr QpScreenId ProductList{S::Product, u"QpProductListViewController"};
// ProductCoupon
inline constexpr QpScreenId ProductCoupon{S::ProductCoupon, u"QpProductCouponViewController"};
// These screens use the storyboard constant that shares its name with the ProductCoupon screen
// above, so it must be written S::ProductCoupon here.
inline constexpr QpScreenId ProductCouponDetail{S::ProductCoupon, u"QpProductCouponDetailViewController"};
inline constexpr QpScreenId ProductReTrade{S::ProductCoupon, u"QpProductReTradeViewController"};
inline constexpr QpScreenId ProductTradeFail{S::ProductCoupon, u"QpProductTradeFailViewController"};
inline constexpr QpScreenId ProductTradeInvalid{S::ProductCoupon, u"QpProductTradeInvalidViewController"};
inline constexpr QpScreenId ProductTradeSuccess{S::ProductCoupon, u"QpProductTradeSuccessViewController"};
// Scan
inline constexpr QpScreenId King{S::Scanner, u"QpKingViewController"};
// Both scan screens use S::Scanner, whose string is unrelated to the constant's name.
inline constexpr QpScreenId ZbarReader{S::Scanner, u"QpZbarReaderViewController"};
// Search
inline constexpr QpScreenId CategoryNavigation{S::Category, u"categrayNav"};
// The screen constant Category hides QpStoryboards::Category inside this namespace, so the
// storyboard is written S::Category.
inline constexpr QpScreenId Category{S::Category, u"QpCategaryViewController"};
// Search is likewise both a screen here and a storyboard constant reached as S::Search.
inline constexpr QpScreenId Search{S::Search, u"QpSearchViewController"};
// Shared choosers
inline constexpr QpScreenId Selected{S::Pop, u"QpSelectedViewController"};
// Shop
inline constexpr QpScreenId CardsDetail{S::Cards, u"QpCardsDetailViewController"};
// Shop screens use S::Shop, except CardsDetail, which is in Cards.
inline constexpr QpScreenId ShopDetail{S::Shop, u"QpShopDetailViewController"};
inline constexpr QpScreenId ShopFilter{S::Shop, u"QpShopFilterViewController"};
inline constexpr QpScreenId ShopList{S::Shop, u"QpShopListViewController"};
inline constexpr QpScreenId ShopMapDetail{S::Shop, u"QpShopMapDetailViewController"};
inline constexpr QpScreenId ShopMapList{S::Shop, u"QpShopMapListViewController"};
// Wallet
inline constexpr QpScreenId GiftCard{S::GiftCard, u"QpGiftCardViewController"};
// Shares S::GiftCard with the GiftCard screen; the screen and the storyboard are distinct
// constants in distinct namespaces.
inline constexpr QpScreenId GiftTradeSuccess{S::GiftCard, u"QpGiftTradeSuccessViewController"};
// The recharge screens use their own storyboard, although they are listed under Wallet.
inline constexpr QpScreenId RechargeMain{S::Recharge, u"QpRechargeMainViewController"};
inline constexpr QpScreenId RechargeMember{S::Recharge, u"QpRechargeMemberViewController"};
inline constexpr QpScreenId RechargeMobile{S::Recharge, u"QpRechargeMobileViewController"};
// The only screen in this group that uses S::Wallet; the transfer and welfare screens below use it
// too.
inline constexpr QpScreenId WalletMain{S::Wallet, u"QpWalletMainViewController"};
// Company cards and merchant vouchers
inline constexpr QpScreenId MainCompanyCard{S::CompanyCard, u"QpMainCompanyCardViewController"};
// Company card screens use S::CompanyCard; the last two entries of this group switch to
// S::MerchantVoucher.
inline constexpr QpScreenId CompanyCardList{S::CompanyCard, u"QpCompanyCardListViewController"};
inline constexpr QpScreenId CompanyCardInvalidList{S::CompanyCard, u"QpCompanyCardInvalidListViewController"};
inline constexpr QpScreenId CompanyCardDetail{S::CompanyCard, u"QpCompanyCardDetailViewController"};
inline constexpr QpScreenId CompanyCardRule{S::CompanyCard, u"QpCompanyCardRuleViewController"};
inline constexpr QpScreenId CompanyCardHistory{S::CompanyCard, u"QpoCompanyCardHistoryViewController"};
inline constexpr QpScreenId CompanyCardHistoryDetail{S::CompanyCard, u"QpCompanyCardHistoryDetailViewController"};
// Uses the same storyboard as MerchantVoucherHistory and MerchantVoucherRecharge under the
// Merchant heading.
inline constexpr QpScreenId MerchantVoucherList{S::MerchantVoucher, u"QpMerchantVoucherListViewController"};
inline constexpr QpScreenId MerchantVoucherHistoryDetail{S::MerchantVoucher, u"QpMerchantVoucherHistoryDetailViewController"};
// Wallet pages and the points transfer
inline constexpr QpScreenId WalletTransferComplete{S::Wallet, u"QpWalletTransferCompleteViewController"};
// Transfer and welfare screens share S::Wallet with WalletMain.
inline constexpr QpScreenId WalletTransferSubmit{S::Wallet, u"QpWalletTransferSubmitViewController"};
inline constexpr QpScreenId WalletTransferVerify{S::Wallet, u"QpWalletTransferVerifyViewController"};
inline constexpr QpScreenId WalletWelfare{S::Wallet, u"QpWalletWelfareViewController"};
inline constexpr QpScreenId WalletWelfareDetail{S::Wallet, u"QpWalletWelfareDetailViewController"};
inline constexpr QpScreenId WalletWelfareList{S::Wallet, u"QpWalletWelfareListViewController"};
// Developer screens
inline constexpr QpScreenId TestMain{S::Test, u"TestMainViewController"};
// Developer screens are in kAll with the rest, so the test makes them the same way it makes any
// other screen.
inline constexpr QpScreenId TestMisc{S::Test, u"TestMiscViewController"};
// Short identifiers such as TestNet, Test1 and Test2 are matched exactly as written, like every
// identifier here.
inline constexpr QpScreenId TestNet{S::Test, u"TestNet"};
inline constexpr QpScreenId TestPage1{S::Test, u"Test1"};
inline constexpr QpScreenId TestPage2{S::Test, u"Test2"};

// Every screen above, for the test that makes each one.
inline constexpr QpScreenId kAll[] = {
    AddressChoose, AddressEdit, AddressForm, AreaChoose, PickUpPlace,
    CartNavigation, Cart,
    CharityAgreement, CharityComplete, CharityDetail, CharityList, CharityMyList,
    CitySelect,
    FrameWork, GuideLine, Unavailable,
    LoginForget, LoginGesture, LoginRegister, LoginSignin,
    LoginForgetReset, LoginRegisterAgreement, LoginRegisterSelectRegion, LoginRegisterSetInfo,
    MainPageNavigation, HomeSearch, MainPageIntroduce,
    MerchantDetail, MerchantList, MerchantVoucherHistory, MerchantVoucherRecharge,
    MessageMain,
    MineNavigation, AccountMerge, MineAbout, MineConfig, MineFeedback, Favorite, FavoriteList, MineHelp, MineSecure, MineSetting, MineSwichIdentity, MineUser,
    AccountMergeSecond, MergeSuccess,
    OrderList, MerchantVoucherDetail, NoStandardOrderDetail, OfflineProductDetail, OrderDetail, RechargeOrderDetail,
    StandProductDetail,
    CreateDeliveryCashOrder, NewNostandPay, NewPay, Pay, ScanPay, ShopQuickOpResult,
    NostandProductCreateSuccess, OrderConfirm, ProductApplyInfo, ProductDetail, ProductFilter, ProductList,
    ProductCoupon, ProductCouponDetail, ProductReTrade, ProductTradeFail, ProductTradeInvalid, ProductTradeSuccess,
    King, ZbarReader,
    CategoryNavigation, Category, Search,
    Selected,
    CardsDetail, ShopDetail, ShopFilter, ShopList, ShopMapDetail, ShopMapList,
    MainCompanyCard, CompanyCardList, CompanyCardInvalidList, CompanyCardDetail, CompanyCardRule, CompanyCardHistory,
    CompanyCardHistoryDetail, MerchantVoucherList, MerchantVoucherHistoryDetail, RechargeMain, RechargeMember, RechargeMobile,
    WalletMain, WalletTransferComplete, WalletTransferSubmit, WalletTransferVerify,
    WalletWelfare, WalletWelfareDetail, WalletWelfareList, GiftCard, GiftTradeSuccess,
    TestMain, TestMisc, TestNet, TestPage1, TestPage2,
};
}  // namespace QpScreens
