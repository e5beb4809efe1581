/*
 * The camera scanner. It builds the capture chain unless camera access is denied, lays the overlay
 * over the preview, and keeps the code output's rect of interest on the overlay's window. A
 * reading stops the session and goes either to zbarReaded, when m_innerProcess is set, or to the
 * host's closure, after which the scanner pops itself if it is still on top. zbarReaded accepts a
 * link whose qrcode query value is looked up on the server and routed by its code type, or a
 * three-part store code that opens the store directly. Anything else shows a toast and schedules
 * the capture to start again.
 */
#include "QpZbarReaderViewController.h"
#include "QRView.h"
#include "QpAlertView.h"
#include "QpApiPay.h"
#include "QpCaptureDevice.h"
#include "QpCaptureDeviceInput.h"
#include "QpCaptureMetadataOutput.h"
#include "QpCaptureSession.h"
#include "QpCaptureVideoPreviewLayer.h"
#include "QpClock.h"
#include "QpLog.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpOutsidePage.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpUtility.h"

#include <QResizeEvent>
#include <QUrl>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpZbarReaderViewController, QpStoryboards::Scanner);

namespace {
// Code types of the scanned-code answer.
enum CodeType {
    WebPage = 1,
    PayCode = 10,
    PayCodeOfAccount = 11,
    ProductVoucher = 20,
    GiftCard = 30,
    Store = 40,
};

// A store code is three parts split by '_': this prefix, a type equal to kStoreCodeType, and the
// store id.
const QString kStorePrefix = u"com.kelmo"_s;
constexpr int kStoreCodeType = 2;

// The leading whole number of a text, as the phone reads a number out of text: white space first
// is skipped, a sign is taken, reading stops at the first other character; no digits read 0.
qint64 leadingNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    int end = 0;
    // For example, " 12ab" reads 12, "-7x" reads -7, and "abc" or a lone "+" reads 0. Only ASCII
    // digits count. A digit run too large for 64 bits also reads 0, because toLongLong fails.
    if (end < trimmed.size() && (trimmed.at(end) == u'-' || trimmed.at(end) == u'+')) ++end;
    while (end < trimmed.size() && trimmed.at(end).isDigit() && trimmed.at(end).unicode() < 128) ++end;
    bool ok = false;
    const qint64 value = trimmed.left(end).toLongLong(&ok);
    return ok ? value : 0;
}

// A scanned text is a bearer code: the log keeps a short start of it and its length only.
QString logForm(const QString& text) { return u"%1… (%2 characters)"_s.arg(text.left(4)).arg(text.size()); }
}  // namespace

QpZbarReaderViewController::QpZbarReaderViewController(QWidget* parent) : QpBaseViewController(parent) {}

QpZbarReaderViewController::~QpZbarReaderViewController() {
    // Stopping is skipped when access was denied, since no session was built then.
    if (m_session) m_session->stopRunning();
}

void QpZbarReaderViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    // setUpCapture runs first and lowers its preview, so the overlay created after it lies above
    // the camera image.
    setUpCapture();
    m_qrView = new QRView(this);
    m_qrView->setTransparentArea(QSizeF(kWindowSide, kWindowSide));
    m_qrView->setGeometry(rect());
    m_qrView->show();
    // Called here as well as on resize, because resizeEvent skips layout until the view is loaded.
    layoutCapture();
}

// The capture chain: device, input, code output and session, the preview under everything, then
// the start. Denied access builds none of it.
void QpZbarReaderViewController::setUpCapture() {
    m_device = QpCaptureDevice::defaultDevice();
    // The default device is fetched even on denial. Only the alert shows then, and nothing else in
    // the chain is created, which the null checks elsewhere depend on.
    if (QpCaptureDevice::authorizationStatus() == QpAuthorizationStatus::Denied) {
        QpLog::info(u"Denied"_s);
        QpAlertView::alert(u"提示"_s, u"请在设备的'设置-隐私-相机'中允许本程序访问相机。"_s, QString(), {u"确定"_s})->show();
        return;
    }
    m_input = QpCaptureDeviceInput::deviceInputWithDevice(m_device);
    m_output = new QpCaptureMetadataOutput(this);
    connect(m_output, &QpCaptureMetadataOutput::didOutputMetadataObjects, this,
            &QpZbarReaderViewController::captureOutput);
    m_session = new QpCaptureSession(this);
    m_session->setSessionPreset(QpCaptureSession::PresetHigh);
    // An input or output the session refuses is left out without notice, and the session still
    // starts.
    if (m_session->canAddInput(m_input)) m_session->addInput(m_input);
    if (m_session->canAddOutput(m_output)) m_session->addOutput(m_output);
    m_output->setMetadataObjectTypes({QpMetadataObjectType::QRCode});

    m_preview = new QpCaptureVideoPreviewLayer(m_session, this);
    m_preview->setVideoGravity(QpCaptureVideoPreviewLayer::Gravity::Resize);
    m_preview->setGeometry(rect());
    m_preview->lower();
    m_preview->show();
    m_session->startRunning();
}

// The overlay centred on the screen, and the code output confined to its clear window.
void QpZbarReaderViewController::layoutCapture() {
    if (m_qrView) m_qrView->setGeometry(rect());
    if (m_preview) m_preview->setGeometry(rect());
    if (!m_output) return;
    m_output->setRectOfInterest(rectOfInterest(QSizeF(size()), QSizeF(kWindowSide, kWindowSide)));
    // On every layout this replaces the QR-only list set at setup with QR plus three barcode
    // kinds.
    m_output->setMetadataObjectTypes({QpMetadataObjectType::EAN13, QpMetadataObjectType::EAN8,
                                      QpMetadataObjectType::Code128, QpMetadataObjectType::QRCode});
}

void QpZbarReaderViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    if (isViewLoaded()) layoutCapture();
}

QRectF QpZbarReaderViewController::rectOfInterest(const QSizeF& view, const QSizeF& window) {
    if (view.isEmpty()) return {};
    // The rect is in fractions of the view, with x and width taken from heights and y and height
    // from widths. For a 375×667 view and a 240 window this gives x 213.5/667 ≈ 0.32, y 67.5/375 =
    // 0.18, width ≈ 0.36 and height 0.64. An empty view gives a null rect.
    return QRectF((view.height() - window.height()) / 2 / view.height(), (view.width() - window.width()) / 2 / view.width(),
                  window.height() / view.height(), window.width() / view.width());
}

void QpZbarReaderViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    QPointer<QpZbarReaderViewController> self(this);
    setNavigationTitle(QpNaviTitle(u"扫描"_s), QpNaviTitleStyle::Text, QpNaviBackItem(0), {QpNaviItemCode::Back},
                       QpNaviItems::empty(), [self](unsigned event, int) {
                           // The closure returns true for every bar event. Only Back acts, by
                           // stopping capture and popping with animation.
                           if (self && event == QpNaviEvent::Back) self->backActionProcess();
                           return true;
                       });
    setBackSwipe(QpBackSwipe::Off);
}

void QpZbarReaderViewController::viewWillDisappear(bool animated) {
    QpBaseViewController::viewWillDisappear(animated);
    setBackSwipe(QpBackSwipe::Standard);
}

void QpZbarReaderViewController::startScanning() {
    // Does nothing when access was denied.
    if (m_session) m_session->startRunning();
}

void QpZbarReaderViewController::backActionProcess() {
    if (m_session) m_session->stopRunning();
    if (QpNavigationController* nav = navigationController()) nav->popViewController(true);
}

void QpZbarReaderViewController::captureOutput(const QpMetadataObjects& objects) {
    std::optional<QString> text;
    if (!objects.isEmpty()) {
        // Only a non-empty batch stops the session, and only its first object is read. An empty
        // batch still reaches the handlers as no text.
        if (m_session) m_session->stopRunning();
        text = objects.first().stringValue;
    }
    QpLog::debug(text ? u"scanned %1"_s.arg(logForm(*text)) : u"scanned nothing"_s);
    // In inner mode the screen stays open here, and zbarReaded decides whether it closes.
    if (m_innerProcess) {
        zbarReaded(text);
        return;
    }
    QPointer<QpZbarReaderViewController> self(this);
    // The host's closure gets an empty string when nothing was read.
    if (m_qrUrlBlock) m_qrUrlBlock(text.value_or(QString()));
    // The closure may have closed the screen already (a host that pops it itself).
    if (!self) return;
    QpNavigationController* nav = navigationController();
    // The scanner pops only if it is still on top, so a screen the closure pushed is not popped in
    // its place.
    if (nav && nav->topViewController() == this) nav->popViewController(true);
}

void QpZbarReaderViewController::zbarReaded(const std::optional<QString>& scanned) {
    // With no reading nothing happens. The session was not stopped in that case, so it keeps
    // running.
    if (!scanned) return;
    const QString& text = *scanned;
    // A text starting with "http" is handled only as a link. It must parse strictly and carry a
    // query with a qrcode value, or it counts as unrecognised.
    if (text.startsWith(u"http"_s)) {
        const QUrl link(text, QUrl::StrictMode);
        const std::optional<QString> code =
            link.isValid() && link.hasQuery() ? queryValue(link.query(QUrl::FullyEncoded), u"qrcode"_s) : std::nullopt;
        if (!code) {
            unrecognised();
            return;
        }
        requestDetail(*code);
        return;
    }
    if (QpIsBlank(text)) {
        unrecognised();
        return;
    }
    // For "<prefix>_2_15" there are three parts, the type reads 2, and store 15 opens.
    // "<prefix>_02x_15" is accepted too, because leadingNumber reads 2. "a_b_c_d" has four parts
    // and is unrecognised.
    const QStringList parts = text.split(u'_');
    if (parts.size() != 3) {
        unrecognised();
        return;
    }
    const qint64 type = QpIsBlank(parts.at(1)) ? 0 : leadingNumber(parts.at(1));
    if (QpIsBlank(parts.at(0)) || parts.at(0) != kStorePrefix || type != kStoreCodeType) {
        unrecognised();
        return;
    }
    // The scanner closes even when the store part is blank. In that case nothing opens.
    QpNavigationController* nav = closeScanner();
    if (QpIsBlank(parts.at(2))) return;
    // The store id also goes through leadingNumber, so "15x" opens store 15.
    QpPushScreen(nav, QpScreens::ShopDetail, {{u"storeId"_s, QVariant::fromValue(leadingNumber(parts.at(2)))}}, true);
}

std::optional<QString> QpZbarReaderViewController::queryValue(const QString& query, const QString& key) {
    std::optional<QString> value;
    // Pairs without '=' are skipped, a value ends at a second '=', and the last matching pair
    // wins. For "a=1&qrcode=x%20y&qrcode=z=w" the result is "z". A '+' stays a plus. A missing key
    // gives nothing, while "qrcode=" gives empty text.
    for (const QString& pair : query.split(u'&')) {
        const int equals = int(pair.indexOf(u'='));
        if (equals < 0) continue;
        const QString name = QUrl::fromPercentEncoding(pair.left(equals).toUtf8());
        if (name != key) continue;
        const int next = int(pair.indexOf(u'=', equals + 1));
        const QString raw = next < 0 ? pair.mid(equals + 1) : pair.mid(equals + 1, next - equals - 1);
        value = QUrl::fromPercentEncoding(raw.toUtf8());
    }
    return value;
}

// Not a code of ours: the user is told, and the capture starts again 3 s later on the same screen.
void QpZbarReaderViewController::unrecognised() {
    toast(u"不能识别的二维码！"_s);
    QpDispatch::after(kRestartMs, this, [this]() { startScanning(); });
}

// The scanner leaves without animation; the stack it was on receives the next screen.
QpNavigationController* QpZbarReaderViewController::closeScanner() {
    // The selected tab's stack is read before the pop, while the scanner is still shown. The
    // scanner pops only if it is on top of its own stack.
    QpNavigationController* nav = QpSelectedTabStack(this);
    QpNavigationController* own = navigationController();
    if (own && own->topViewController() == this) own->popViewController(false);
    return nav;
}

void QpZbarReaderViewController::requestDetail(const QString& code) {
    // In the callback the indicator hides and the scanner closes whatever the outcome. An error or
    // an answer marked handled routes nothing.
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiPay::kQrcodeDetail, {{u"qrcode"_s, code}},
        guarded([this](const QpModelRef<QpModelQRDetail>& detail, const QpError& error, const QpResponse& response) {
            loadingHide();
            QpNavigationController* nav = closeScanner();
            if (error || response.handled()) return;
            routeDetail(nav, detail);
        }));
}

void QpZbarReaderViewController::routeDetail(QpNavigationController* nav, const QpModelRef<QpModelQRDetail>& detail) {
    const QVariant qrDetail = QVariant::fromValue(detail);
    switch (detail->qrcodeTypeId.toInt()) {
    case WebPage:
        // A URL the outside page does not open gets the same toast as an unreadable code, even
        // though the scanner has already closed.
        if (!QpPushOutsidePage(nav, QUrl(detail->url.toString(), QUrl::TolerantMode))) toast(u"不能识别的二维码！"_s);
        return;
    case PayCode:
    case PayCodeOfAccount: {
        // A pay part with a positive amount in cents opens Pay with service 3. A missing pay part
        // or an amount of zero opens ScanPay instead.
        const bool fixedAmount = detail->pay && detail->pay->paymentAmount.money().cents() > 0;
        if (fixedAmount)
            QpPushScreen(nav, QpScreens::Pay, {{u"serviceFor"_s, 3}, {u"qrDetail"_s, qrDetail}}, false);
        else
            QpPushScreen(nav, QpScreens::ScanPay, {{u"qrDetail"_s, qrDetail}}, false);
        return;
    }
    case ProductVoucher:
        QpPushScreen(nav, QpScreens::ProductCouponDetail, {{u"qrDetail"_s, qrDetail}}, false);
        return;
    case GiftCard:
        QpPushScreen(nav, QpScreens::GiftCard, {{u"qrDetail"_s, qrDetail}}, false);
        return;
    case Store:
        // Store codes from the server open with animation, unlike the other routes here.
        QpPushScreen(nav, QpScreens::ShopDetail, {{u"storeId"_s, QVariant::fromValue(detail->storeId.toLongLong())}}, true);
        return;
    default:
        toast(u"请升级最新的应用后再扫码！"_s);
    }
}
