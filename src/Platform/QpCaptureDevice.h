#pragma once
#include <QStringList>
#include <memory>
#include <optional>

// Whether the user lets the application use the camera.
enum class QpAuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

// The video capture device the scanner reads codes with. Two kinds stand in for the phone's rear
// camera: the system camera (through the multimedia module), or, when the environment variable
// QP_SCAN_IMAGE names a picture or a folder of pictures, those pictures: that source counts as an
// available rear camera, and each start of a capture session shows the next picture.
class QpCaptureDevice {
public:
    enum class Kind { Camera, Pictures };

    // Whether the phone can capture video for the scanner: a camera source at all, and a rear camera.
    // Tests (and machines without a camera) set the answer; otherwise the picture source, then the
    // system's video inputs decide.
    static bool isCameraSourceAvailable();
    static bool isRearCameraAvailable();
    static void setAvailableForTesting(std::optional<bool> available);   // nullopt: ask the system

    // The camera authorisation. The desktop asks nobody: it reads Authorized unless a test sets it.
    static QpAuthorizationStatus authorizationStatus();
    static void setAuthorizationStatusForTesting(std::optional<QpAuthorizationStatus> status);

    // The default video device: the picture source when one is named, else the system camera.
    static std::shared_ptr<QpCaptureDevice> defaultDevice();

    // The pictures of the picture source, in name order: QP_SCAN_IMAGE, or what a test set (an
    // empty list set by a test means none). Files other than pictures are left out.
    static QStringList pictureSource();
    static void setPictureSourceForTesting(std::optional<QStringList> files);
    // The picture the next capture start shows, and moving on to the one after it (round robin).
    static QString takeNextPicture();

    Kind kind() const { return m_kind; }

private:
    explicit QpCaptureDevice(Kind kind) : m_kind(kind) {}
    Kind m_kind;
};
