// Sharing a merchant, store, product or charity project to the messaging application as a web page.
#include "AppDelegate.h"
#include "QpAlertView.h"
#include "QpImages.h"
#include "QpLog.h"
#include "QpMerchantModle.h"
#include "QpModelCharityDetail.h"
#include "QpModelProductDetail.h"
#include "QpModelStoreDetail.h"
#include "QpSetting.h"
#include "QpShareView.h"

using namespace Qt::StringLiterals;

namespace {
// This is the settings key holding the messaging application's id, which messagingAppId reads and
// didFinishLaunching registers.
const QString kMessagingAppIdSetting = u"messaging-app-id"_s;

// The web page of a kept detail; nothing for an object of another kind.
std::optional<QpMessagingWebPage> webPage(const QpModelRef<QpModelBase>& info) {
    // The kinds are tried in order: merchant, store, product, charity. The first match fills the
    // page. The thumbnail is set only after a match, so unsupported objects return no page at all.
    QpMessagingWebPage page;
    if (const auto merchant = info.as<QpMerchantModle>()) {
        page.title = merchant->name.toString();
        page.description = u"我在岚禾悦享发现这个商户不错，强烈推荐。"_s;
        page.webpageUrl = merchant->shareLink.toString();
    } else if (const auto store = info.as<QpModelStoreDetail>()) {
        page.title = store->store->storeName.toString();
        page.description = u"我在岚禾悦享发现这个门店不错，有机会来看看。"_s;
        page.webpageUrl = store->shareLink.toString();
    } else if (const auto product = info.as<QpModelProductDetail>()) {
        page.title = product->product->productName.toString();
        page.description = u"我在岚禾悦享发现这个商品不错，不妨来体验下。"_s;
        page.webpageUrl = product->shareLink.toString();
    } else if (const auto charity = info.as<QpModelCharityDetail>()) {
        page.title = u"岚禾悦享邀您做公益"_s;
        page.description = u"我为这个公益项目发起筹款，为一个慈善而美好的世界，我们大家一起来。"_s;
        page.webpageUrl = charity->shareUrl.toString();
    } else {
        return std::nullopt;
    }
    // Every kind of page carries the same logo thumbnail.
    page.thumbnail = QpImages::named(u"logo_y"_s);
    return page;
}
}  // namespace

const QString AppDelegate::kShareFailedTitle = u"无法分享"_s;
const QString AppDelegate::kShareFailedMessage = u"请安装微信客户端进行分享。"_s;

// The id is read from the settings on every call, not cached.
QString AppDelegate::messagingAppId() { return QpSetting::settingValue(kMessagingAppIdSetting).toString(); }

// The sheet is shown first and the object stored after. The sheet's later tap reaches
// didClickOnImageIndex, which reads m_shareInfo, so each call replaces what a pending tap will
// share.
void AppDelegate::shareInfo(const QpModelRef<QpModelBase>& info) {
    if (auto* sheet = qobject_cast<QpShareView*>(m_shareView.data())) sheet->show();
    m_shareInfo = info;
}

// Index 1 sends to the timeline scene; any other index, for example 0, sends to a chat session.
void AppDelegate::didClickOnImageIndex(int index) {
    const std::optional<QpMessagingWebPage> page = webPage(m_shareInfo);
    // An object with no web page ends here, with no request and no alert.
    if (!page) return;
    QpMessagingSendRequest request;
    request.bText = false;
    request.message = *page;
    request.scene = index == 1 ? QpMessagingClient::SceneTimeline : QpMessagingClient::SceneSession;
    // A refused send is taken to mean the messaging application is absent, so the user is told to
    // install it.
    if (QpMessagingClient::sendReq(request)) return;
    QpLog::info(u"非安装微信"_s);
    QpAlertView::alert(kShareFailedTitle, kShareFailedMessage, u"确定"_s, {})->show();
}

// Requests from the messaging application are accepted and dropped.
void AppDelegate::onReq(const QpMessagingRequest& request) { Q_UNUSED(request); }

// Only send-message responses are logged, with their error code; every other response type is
// ignored.
void AppDelegate::onResp(const QpMessagingResponse& response) {
    if (response.type != QpMessagingResponse::Type::SendMessage) return;
    QpLog::info(u"发送媒体消息结果 errcode:%1"_s.arg(response.errCode));
}
