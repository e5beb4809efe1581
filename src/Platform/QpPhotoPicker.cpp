/*
 * Gets one picture from a file chooser or the camera and hands it to a completion. present makes
 * the picker, parented to the application object, and starts one source. Each path ends in finish,
 * where m_done limits the completion to one run before the picker deletes itself later. A test
 * hook replaces both sources with its picture, answered on the next event loop turn.
 */
#include "QpPhotoPicker.h"
#include "QpCaptureDevice.h"
#include "QpModuleLoader.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QStandardPaths>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// A function-local static, so every picker sees the same hook.
std::function<std::optional<QImage>(QpPhotoPicker::Source)>& testHook() {
    static std::function<std::optional<QImage>(QpPhotoPicker::Source)> hook;
    return hook;
}

// The multimedia module's still capture: the callback gets the picture (null when none could be
// taken) with the context it was given, once, on the main thread.
using StillCallback = void (*)(void* context, const QImage* image);
using CaptureStill = bool (*)(void* context, StillCallback callback);
}  // namespace

QpPhotoPicker::QpPhotoPicker(bool allowsEditing, Completion completion, QObject* parent)
    : QObject(parent), m_allowsEditing(allowsEditing), m_completion(std::move(completion)) {}

bool QpPhotoPicker::isSourceTypeAvailable(Source source) {
    if (source == Source::SavedPhotosAlbum) return true;
    return QpCaptureDevice::isCameraSourceAvailable();
}

QImage QpPhotoPicker::squareCrop(const QImage& image) {
    if (image.isNull()) return image;
    const int side = qMin(image.width(), image.height());
    // For example, a 400×300 image gives side 300 and a copy starting at x 50, y 0.
    return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}

void QpPhotoPicker::setPickerForTesting(std::function<std::optional<QImage>(Source)> hook) {
    testHook() = std::move(hook);
}

QpPhotoPicker* QpPhotoPicker::present(QWidget* parent, Source source, bool allowsEditing, Completion completion) {
    auto* picker = new QpPhotoPicker(allowsEditing, std::move(completion), QCoreApplication::instance());
    if (testHook()) {
        const std::optional<QImage> picture = testHook()(source);
        QPointer<QpPhotoPicker> self(picker);
        // Answering on the next turn lets present return the picker before the completion runs;
        // the QPointer skips a picker already deleted.
        QTimer::singleShot(0, picker, [self, picture] {
            if (self) self->finish(picture);
        });
        return picker;
    }
    if (source == Source::SavedPhotosAlbum) picker->openAlbum(parent);
    else picker->openCamera();
    return picker;
}

void QpPhotoPicker::finish(const std::optional<QImage>& picture) {
    if (m_done) return;
    m_done = true;
    std::optional<Result> result;
    // A null image, such as one from a failed read, counts as no picture.
    if (picture && !picture->isNull())
        result = Result{*picture, m_allowsEditing ? squareCrop(*picture) : *picture};
    if (m_completion) m_completion(result);
    // deleteLater rather than delete, since finish is called from the picker's own slots and
    // callbacks.
    deleteLater();
}

// The chooser is opened without blocking; its answer arrives through its signals.
void QpPhotoPicker::openAlbum(QWidget* parent) {
    auto* dialog = new QFileDialog(parent, u"我的相册"_s,
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                   u"图片 (*.png *.jpg *.jpeg)"_s);
    // WA_DeleteOnClose frees the dialog once it closes, whether a file was chosen or the dialog
    // was cancelled.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    QPointer<QpPhotoPicker> self(this);
    connect(dialog, &QFileDialog::fileSelected, this, [self](const QString& file) {
        if (!self) return;
        QImageReader reader(file);
        // Applies the file's orientation tag, so a rotated photo reads upright.
        reader.setAutoTransform(true);
        const QByteArray format = reader.format();
        // Only PNG and JPEG pictures are taken, whatever the file is called.
        if (format != "png" && format != "jpeg") {
            self->finish(std::nullopt);
            return;
        }
        self->finish(reader.read());
    });
    connect(dialog, &QFileDialog::rejected, this, [self] {
        if (self) self->finish(std::nullopt);
    });
    dialog->open();
}

void QpPhotoPicker::openCamera() {
    QString error;
    auto capture = reinterpret_cast<CaptureStill>(
        QpModuleLoader::resolve(u"qp_multimedia"_s, "qp_multimedia_capture_still_v1", &error));
    if (!capture) {
        qWarning("QpPhotoPicker: %s", qPrintable(error));
        // A missing capture entry is also answered on a later turn, so the completion never runs
        // inside present.
        QTimer::singleShot(0, this, [this] { finish(std::nullopt); });
        return;
    }
    // A captureless lambda converts to the plain function pointer, and the picker goes through as
    // the context.
    const bool started = capture(this, [](void* context, const QImage* image) {
        auto* picker = static_cast<QpPhotoPicker*>(context);
        picker->finish(image ? std::optional<QImage>(*image) : std::nullopt);
    });
    if (!started) QTimer::singleShot(0, this, [this] { finish(std::nullopt); });
}
