#pragma once
#include <QImage>
#include <QUrl>
#include <QWidget>
#include <functional>

// Shows one image with a content mode. setImageWithURL shows the placeholder at once and the web
// image when it arrives; only the last URL asked for can set the image (a late answer for an
// earlier URL is dropped).
class QpImageView : public QWidget {
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center };
    using Completion = std::function<void(const QImage& image, const QString& error, const QUrl& url)>;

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

private:
    QImage m_image;
    ContentMode m_mode = ContentMode::ScaleToFill;
    QColor m_background;
    QUrl m_url;
    quint64 m_ticket = 0;
    quint64 m_generation = 0;
};
