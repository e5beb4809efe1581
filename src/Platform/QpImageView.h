#pragma once
#include <QImage>
#include <QUrl>
#include <QWidget>
#include <functional>

// Shows one image with a content mode. setImageWithURL shows the placeholder at once and the web
// image when it arrives; only the last URL asked for can set the image (a late answer for an
// earlier URL is dropped). The web image is decoded for the view's size in device pixels (its own size
// in the Center mode); a view that grows past kGrowStep times that size gets it decoded again, keeping
// what it shows meanwhile. The size hint is the picture's own size, not the size it was decoded at.
class QpImageView : public QWidget {
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center };
    using Completion = std::function<void(const QImage& image, const QString& error, const QUrl& url)>;
    static constexpr double kGrowStep = 1.25;

    explicit QpImageView(QWidget* parent = nullptr);
    explicit QpImageView(const QImage& image, QWidget* parent = nullptr);
    ~QpImageView() override;

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);

    void setImageWithURL(const QUrl& url, const QImage& placeholder = {}, Completion completion = {});
    void cancelImageLoad();
    QUrl imageURL() const { return m_url; }
    bool isLoadingImage() const { return m_ticket != 0; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void imageChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showImage(const QImage& image, bool web);
    void requestImage();
    void requestAgainIfGrown();
    QSize shownPixels() const;

    QImage m_image;
    QSize m_natural;           // the picture's own size (QpImageLoader::naturalSize of m_image)
    ContentMode m_mode = ContentMode::ScaleToFill;
    QColor m_background;
    QUrl m_url;
    quint64 m_ticket = 0;
    quint64 m_generation = 0;
    Completion m_completion;   // the caller's, run once for the URL
    QSize m_pixels;            // the size the current URL was asked for
    bool m_webImage = false;   // the image shown came for m_url
};
