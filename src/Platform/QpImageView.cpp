#include "QpImageView.h"
#include "QpImageLoader.h"
#include <QPainter>
#include <QPointer>

QpImageView::QpImageView(QWidget* parent) : QWidget(parent) {}

QpImageView::QpImageView(const QImage& image, QWidget* parent) : QWidget(parent) { setImage(image); }

QpImageView::~QpImageView() { cancelImageLoad(); }

void QpImageView::setImage(const QImage& image) {
    m_image = image;
    updateGeometry();
    update();
    Q_EMIT imageChanged();
}

void QpImageView::setContentMode(ContentMode mode) {
    m_mode = mode;
    update();
}

void QpImageView::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void QpImageView::cancelImageLoad() {
    if (m_ticket) QpImageLoader::shared()->cancel(m_ticket);
    m_ticket = 0;
    ++m_generation;
}

void QpImageView::setImageWithURL(const QUrl& url, const QImage& placeholder, Completion completion) {
    cancelImageLoad();
    m_url = url;
    setImage(placeholder);
    const quint64 generation = m_generation;
    QPointer<QpImageView> self(this);
    auto done = std::make_shared<bool>(false);
    const quint64 ticket = QpImageLoader::shared()->load(url, this,
        [self, generation, completion, done](const QImage& image, const QString& error, const QUrl& u) {
            *done = true;
            if (!self || self->m_generation != generation) return;   // an older request
            self->m_ticket = 0;
            if (!image.isNull()) self->setImage(image);
            if (completion) completion(image, error, u);
        });
    if (!*done) m_ticket = ticket;
}

QSize QpImageView::sizeHint() const {
    if (m_image.isNull()) return QSize(0, 0);
    return m_image.deviceIndependentSize().toSize();
}

void QpImageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_background.isValid() && m_background.alpha() > 0) p.fillRect(rect(), m_background);
    if (m_image.isNull()) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF img = m_image.deviceIndependentSize();
    const QRectF bounds(rect());
    QRectF target = bounds;
    switch (m_mode) {
    case ContentMode::ScaleToFill: break;
    case ContentMode::AspectFit:
    case ContentMode::AspectFill: {
        const QSizeF s = img.scaled(bounds.size(), m_mode == ContentMode::AspectFit ? Qt::KeepAspectRatio
                                                                                      : Qt::KeepAspectRatioByExpanding);
        target = QRectF(bounds.center() - QPointF(s.width() / 2, s.height() / 2), s);
        break;
    }
    case ContentMode::Center:
        target = QRectF(bounds.center() - QPointF(img.width() / 2, img.height() / 2), img);
        break;
    }
    p.setClipRect(rect());
    p.drawImage(target, m_image);
}
