#pragma once
#include <QImage>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

// The photo picker: one picture from the album (a non-blocking file chooser for PNG and JPEG
// pictures) or one still from the camera (through the multimedia module). With editing allowed the
// edited image is the centred square crop of the picture. The completion runs once on the main
// thread, with the edited image, or with nothing when the user cancelled or no picture could be had.
class QpPhotoPicker : public QObject {
    Q_OBJECT
public:
    enum class Source { Camera, SavedPhotosAlbum };
    struct Result {
        QImage original;
        QImage edited;   // the crop with editing allowed, else the original
    };
    using Completion = std::function<void(const std::optional<Result>& result)>;

    // Whether the source can give a picture now (the camera needs a video input).
    static bool isSourceTypeAvailable(Source source);
    // Starts picking over `parent`; the picker lives until it has answered.
    static QpPhotoPicker* present(QWidget* parent, Source source, bool allowsEditing, Completion completion);

    // The largest centred square of the image.
    static QImage squareCrop(const QImage& image);

    // Tests: each pick answers at once with what the hook gives for its source (nothing: cancelled),
    // without a chooser or a camera. An empty hook restores the real sources.
    static void setPickerForTesting(std::function<std::optional<QImage>(Source)> hook);

private:
    QpPhotoPicker(bool allowsEditing, Completion completion, QObject* parent);
    void finish(const std::optional<QImage>& picture);
    void openAlbum(QWidget* parent);
    void openCamera();

    bool m_allowsEditing = false;
    Completion m_completion;
    bool m_done = false;
};
