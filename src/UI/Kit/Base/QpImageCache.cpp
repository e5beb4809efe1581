/*
 * Shows a spinner over a QpImageView while a network image loads. The spinner is a direct child of
 * the view, found again by object name. A helper object filters the view's resize events to keep
 * the spinner centred and is created once per view. cacheImageWithURL adds the spinner and removes
 * it when the load completes, and setImagePath chooses between that path and a local image.
 */
#include "QpImageCache.h"
#include "QpImages.h"
#include "QpImageView.h"
#include "QpUtility.h"
#include <QEvent>
#include <QPointer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
constexpr const char* kSpinnerName = "qpImageCacheSpinner";

// Keeps the spinner centred when the image view changes size.
class SpinnerCentering : public QObject {
public:
    explicit SpinnerCentering(QpImageView* view) : QObject(view), m_view(view) {
        setObjectName(u"qpImageCacheCentering"_s);
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_view && event->type() == QEvent::Resize) updateActivityIndicatorFrame(m_view);
        return false;
    }

private:
    QpImageView* m_view;
};

}

QpActivityIndicatorView* activityIndicator(QpImageView* view) {
    // Searches direct children only, so a spinner nested deeper is not found.
    return view ? view->findChild<QpActivityIndicatorView*>(QLatin1String(kSpinnerName), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void updateActivityIndicatorFrame(QpImageView* view) {
    QpActivityIndicatorView* spinner = activityIndicator(view);
    if (!spinner) return;
    const QSize s = spinner->sizeHint();
    // For example, a 200 x 100 view with a 37 x 37 hint places the spinner at 81, 31.
    spinner->setGeometry((view->width() - s.width()) / 2, (view->height() - s.height()) / 2, s.width(), s.height());
}

void addActivityIndicatorWithStyle(QpImageView* view, QpActivityIndicatorView::Style style) {
    if (!view) return;
    // Runs at once: the view is on the main thread already, and an image that is in memory
    // completes before a queued step could add the spinner, which would then never go away.
    QpActivityIndicatorView* spinner = activityIndicator(view);
    if (!spinner) {
        spinner = new QpActivityIndicatorView(style, view);
        spinner->setObjectName(QLatin1String(kSpinnerName));
        // The centring filter is looked up by its own object name, so repeated spinners on one
        // view never stack filters.
        if (!view->findChild<QObject*>(u"qpImageCacheCentering"_s, Qt::FindDirectChildrenOnly))
            new SpinnerCentering(view);
        updateActivityIndicatorFrame(view);
    }
    spinner->startAnimating();
    // Raised so it stays above children added after it.
    spinner->raise();
}

void removeActivityIndicator(QpImageView* view) {
    if (QpActivityIndicatorView* spinner = activityIndicator(view)) {
        spinner->stopAnimating();
        spinner->hide();
        // Clearing the name stops activityIndicator from finding this spinner at once, before
        // deleteLater runs, so a new spinner can be added in the meantime.
        spinner->setObjectName(QString());
        spinner->deleteLater();
    }
}

void cacheImageWithURL(QpImageView* view, const QString& url, const QImage& placeHolder) {
    // An empty URL does nothing: the current image stays and no spinner appears.
    if (!view || url.isEmpty()) return;
    addActivityIndicatorWithStyle(view, QpActivityIndicatorView::Style::WhiteLarge);
    QPointer<QpImageView> guard(view);
    // The guard keeps the completion from touching a view destroyed during the load; the spinner
    // goes whether or not the load succeeded.
    view->setImageWithURL(QUrl(url), placeHolder, [guard](const QImage&, const QString&, const QUrl&) {
        if (guard) removeActivityIndicator(guard);
    });
}

void setImagePath(QpImageView* view, const QString& path, const QString& placeHolderPath) {
    if (!view) return;
    // Only the http and https prefixes count as remote; any other path is a local image name.
    if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"))) {
        // A blank placeholder path gives a null image.
        const QImage placeholder = QpIsBlank(placeHolderPath) ? QImage() : QpImages::named(placeHolderPath);
        cacheImageWithURL(view, path, placeholder);
        return;
    }
    // A local picture, else the placeholder, else none; a download under way is dropped.
    view->cancelImageLoad();
    removeActivityIndicator(view);
    const QString local = QpIsBlank(path) ? placeHolderPath : path;
    view->setImage(QpIsBlank(local) ? QImage() : QpImages::named(local));
}
