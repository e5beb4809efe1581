#pragma once
#include <QPointer>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>

#include "QpBaseViewController.h"
#include "QpMetadataObject.h"
#include "QpModelQRDetail.h"
#include "QpScanReader.h"

class QRView;
class QpCaptureDevice;
class QpCaptureDeviceInput;
class QpCaptureMetadataOutput;
class QpCaptureSession;
class QpCaptureVideoPreviewLayer;
class QpNavigationController;
struct QpError;
struct QpResponse;

// "扫描": the QR scanner. The rear camera's picture fills the screen under a shade with a clear
// 250 x 250 window, in which codes are read; the first code read stops the capture. In routing mode
// (the tab bar's centre button) the screen works out what the text means and opens its page; in
// hand-back mode it hands the text to the service that showed it and closes.
class QpZbarReaderViewController : public QpBaseViewController, public QpScanReader {
    Q_OBJECT
    Q_PROPERTY(bool innerProcess READ innerProcess WRITE setInnerProcess)
public:
    static constexpr int kWindowSide = 250;
    static constexpr int kRestartMs = 3000;

    explicit QpZbarReaderViewController(QWidget* parent = nullptr);
    ~QpZbarReaderViewController() override;

    bool innerProcess() const { return m_innerProcess; }
    void setInnerProcess(bool innerProcess) override { m_innerProcess = innerProcess; }
    void setQrUrlBlock(std::function<void(const QString& text)> block) override { m_qrUrlBlock = std::move(block); }
    void startScanning() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Routes a read text (routing mode); no text does nothing.
    void zbarReaded(const std::optional<QString>& text);
    // Stops the capture and closes the screen.
    void backActionProcess();

    // The clear window in the code output's coordinates, whose x runs down the portrait view.
    static QRectF rectOfInterest(const QSizeF& view, const QSizeF& window);

    // The query value of `key` in a link: the text between the pair's first and second "=",
    // percent-decoded; the last pair wins; pairs without "=" are skipped. Nothing when there is none.
    static std::optional<QString> queryValue(const QString& query, const QString& key);

    QpCaptureSession* session() const { return m_session; }
    QpCaptureMetadataOutput* output() const { return m_output; }
    QpCaptureVideoPreviewLayer* preview() const { return m_preview; }
    QRView* qrView() const { return m_qrView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUpCapture();
    void layoutCapture();
    void captureOutput(const QpMetadataObjects& objects);
    void unrecognised();
    void requestDetail(const QString& code);
    void routeDetail(QpNavigationController* nav, const QpModelRef<QpModelQRDetail>& detail);
    QpNavigationController* closeScanner();

    bool m_innerProcess = false;
    std::function<void(const QString&)> m_qrUrlBlock;
    std::shared_ptr<QpCaptureDevice> m_device;
    std::shared_ptr<QpCaptureDeviceInput> m_input;
    QpCaptureMetadataOutput* m_output = nullptr;
    QpCaptureSession* m_session = nullptr;
    QpCaptureVideoPreviewLayer* m_preview = nullptr;
    QRView* m_qrView = nullptr;
};
