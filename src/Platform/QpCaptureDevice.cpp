/*
 * Answers the capture questions from process-wide overrides first, then from the picture source
 * named by QP_SCAN_IMAGE, and only then from the system's video inputs, counted by a function
 * resolved from the qp_multimedia module on each question. The overrides and the round-robin
 * picture index live in function-local statics shared by every device. Setting a picture source
 * for testing resets that index, so the next takeNextPicture starts again at the first file.
 */
#include "QpCaptureDevice.h"
#include "QpModuleLoader.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
// Set only by setAvailableForTesting; while it holds a value it answers both availability
// questions before the picture source or the system is asked.
std::optional<bool>& override_() {
    static std::optional<bool> value;
    return value;
}

std::optional<QpAuthorizationStatus>& statusOverride() {
    static std::optional<QpAuthorizationStatus> value;
    return value;
}

std::optional<QStringList>& picturesOverride() {
    static std::optional<QStringList> value;
    return value;
}

int& pictureIndex() {
    static int index = 0;
    return index;
}

// Matches on the lower-cased suffix alone, so "Scan.PNG" counts and the file itself is not opened.
bool isPicture(const QString& path) {
    static const QStringList suffixes{u"png"_s, u"jpg"_s, u"jpeg"_s, u"bmp"_s, u"gif"_s};
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

// The system's video inputs come from the multimedia module, loaded on the first question so that
// start-up does not load the multimedia framework. Without the module no camera can be used.
struct VideoInputs {
    int all = 0;
    int notFront = 0;
};

// When the resolve fails the warning is logged and both counts stay zero, so the camera questions
// read false unless an override or a picture source answers first.
VideoInputs videoInputs() {
    using Count = int (*)(int* notFront);
    QString error;
    auto count = reinterpret_cast<Count>(QpModuleLoader::resolve(u"qp_multimedia"_s,
                                                                 "qp_multimedia_video_inputs_v1", &error));
    VideoInputs inputs;
    if (!count) {
        qWarning("QpCaptureDevice: %s", qPrintable(error));
        return inputs;
    }
    // The module returns the total and writes the count of inputs that are not front-facing
    // through the pointer.
    inputs.all = count(&inputs.notFront);
    return inputs;
}
}  // namespace

bool QpCaptureDevice::isCameraSourceAvailable() {
    if (override_()) return *override_();
    if (!pictureSource().isEmpty()) return true;
    return videoInputs().all > 0;
}

// A desktop camera has no position: any camera counts as the rear one.
bool QpCaptureDevice::isRearCameraAvailable() {
    if (override_()) return *override_();
    if (!pictureSource().isEmpty()) return true;
    return videoInputs().notFront > 0;
}

void QpCaptureDevice::setAvailableForTesting(std::optional<bool> available) { override_() = available; }

QpAuthorizationStatus QpCaptureDevice::authorizationStatus() {
    return statusOverride().value_or(QpAuthorizationStatus::Authorized);
}

void QpCaptureDevice::setAuthorizationStatusForTesting(std::optional<QpAuthorizationStatus> status) {
    statusOverride() = status;
}

std::shared_ptr<QpCaptureDevice> QpCaptureDevice::defaultDevice() {
    // The kind is fixed when the device is made; a device keeps it even if the picture source
    // changes later.
    const Kind kind = pictureSource().isEmpty() ? Kind::Camera : Kind::Pictures;
    return std::shared_ptr<QpCaptureDevice>(new QpCaptureDevice(kind));
}

QStringList QpCaptureDevice::pictureSource() {
    if (picturesOverride()) return *picturesOverride();
    const QString named = qEnvironmentVariable("QP_SCAN_IMAGE");
    if (named.isEmpty()) return {};
    const QFileInfo info(named);
    // A single named file is taken only with a picture suffix; any other file, or a path that is
    // neither file nor folder, gives an empty list.
    if (info.isFile()) return isPicture(named) ? QStringList{info.absoluteFilePath()} : QStringList{};
    if (!info.isDir()) return {};
    QStringList files;
    const QDir folder(named);
    // Only the folder's own files, sorted by name; subfolders are not entered.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files, QDir::Name))
        if (isPicture(entry.fileName())) files << entry.absoluteFilePath();
    return files;
}

void QpCaptureDevice::setPictureSourceForTesting(std::optional<QStringList> files) {
    picturesOverride() = std::move(files);
    pictureIndex() = 0;
}

QString QpCaptureDevice::takeNextPicture() {
    // The source is read again on every take, so a folder is scanned anew each time.
    const QStringList files = pictureSource();
    if (files.isEmpty()) return {};
    // The modulo keeps the index in range if the source shrank since the last take: with the index
    // at 3 and two files, file 1 is returned and the index becomes 0.
    const QString file = files.at(pictureIndex() % files.size());
    pictureIndex() = (pictureIndex() + 1) % files.size();
    return file;
}
