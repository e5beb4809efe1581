#pragma once
#include <QString>
#include <functional>

// What the scanner service needs of the scanner screen (made by name from the Scan folder): the mode,
// the closure that receives a read text in hand-back mode, and a new start of the capture when the
// service shows the same screen again.
class QpScanReader {
public:
    virtual ~QpScanReader() = default;

    // true: the screen routes what it reads itself; false: it hands the text to the closure and closes.
    virtual void setInnerProcess(bool innerProcess) = 0;
    // Called with the text exactly as read (empty for a delivery without a code).
    virtual void setQrUrlBlock(std::function<void(const QString& text)> block) = 0;
    // Starts the capture again (a screen shown again by the same service).
    virtual void startScanning() = 0;
};
