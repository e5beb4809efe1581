#include "QpImageView.h"
#include "QpImageLoader.h"
#include <QPainter>
#include <QPointer>
#include <QtMath>
#include <utility>

QpImageView::QpImageView(QWidget* parent) : QWidget(parent) {}

QpImageView::QpImageView(const QImage& image, QWidget* parent) : QWidget(parent) { setImage(image); }

QpImageView::~QpImageView() { cancelImageLoad(); }

void QpImageView::setImage(const QImage& image) { showImage(image, false); }

// A layout that follows imageChanged sees the view as showing the web image already, so that its
// resizing asks for the picture at the new size.
void QpImageView::showImage(const QImage& image, bool web) {
    m_image = image;
    m_natural = QpImageLoader::naturalSize(image);
    m_webImage = web;
    updateGeometry();
    update();
    Q_EMIT imageChanged();
}

void QpImageView::setContentMode(ContentMode mode) {
    m_mode = mode;
    update();
    requestAgainIfGrown();
}

void QpImageView::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void QpImageView::cancelImageLoad() {
    if (m_ticket) QpImageLoader::shared()->cancel(m_ticket);
    m_ticket = 0;
    ++m_generation;
    m_completion = nullptr;
    m_webImage = false;
}

void QpImageView::setImageWithURL(const QUrl& url, const QImage& placeholder, Completion completion) {
    cancelImageLoad();
    m_url = url;
    setImage(placeholder);
    m_completion = std::move(completion);
    requestImage();
}

// Asks the loader for m_url at the size shown now; a request under way for it is replaced (the
// download itself goes on, shared).
void QpImageView::requestImage() {
    if (m_ticket) QpImageLoader::shared()->cancel(m_ticket);
    m_ticket = 0;
    const quint64 generation = ++m_generation;
    m_pixels = shownPixels();
    QPointer<QpImageView> self(this);
    auto done = std::make_shared<bool>(false);
    const quint64 ticket = QpImageLoader::shared()->load(m_url, this,
        [self, generation, done](const QImage& image, const QString& error, const QUrl& u) {
            *done = true;
            if (!self || self->m_generation != generation) return;   // an older request
            self->m_ticket = 0;
            if (!image.isNull()) {
                if (image.cacheKey() != self->m_image.cacheKey()) self->showImage(image, true);
                else self->m_webImage = true;
            }
            if (const Completion completion = std::exchange(self->m_completion, nullptr)) completion(image, error, u);
        }, m_pixels);
    if (!*done) m_ticket = ticket;
}

// Empty: no bound from the view, as the Center mode shows the picture at its own size.
QSize QpImageView::shownPixels() const {
    if (m_mode == ContentMode::Center) return {};
    const qreal dpr = devicePixelRatioF();
    return QSize(qCeil(width() * dpr), qCeil(height() * dpr));
}

// A view that grows asks again once it passes a step beyond the size it asked for, not at every pixel:
// what it shows meanwhile is at most that much softer.
void QpImageView::requestAgainIfGrown() {
    if (!m_ticket && !m_webImage) return;
    if (!QpImageLoader::isBounded(m_pixels)) return;   // asked for without a bound: nothing larger to get
    const QSize need = shownPixels();
    if (!QpImageLoader::isBounded(need) || need.width() > m_pixels.width() * kGrowStep ||
        need.height() > m_pixels.height() * kGrowStep)
        requestImage();
}

void QpImageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    requestAgainIfGrown();
}

// The picture's own size, whatever size it was decoded at for this view: a layout that sizes the view
// by its picture must not shrink it to what the view showed before.
QSize QpImageView::sizeHint() const {
    return m_image.isNull() ? QSize(0, 0) : m_natural;
}

void QpImageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_background.isValid() && m_background.alpha() > 0) p.fillRect(rect(), m_background);
    if (m_image.isNull()) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF img = m_natural;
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
