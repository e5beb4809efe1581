/*
 * Runs an image banner on a paging scroll view. In carousel mode the content is three widths wide,
 * with left, centre and right image views, and the offset is kept on the centre page. When
 * scrolling stops on the left or right page, scrollViewDidEndDecelerating shifts all three indices
 * by one with wrap-around, reloads the images and snaps back to the centre. The move timer calls
 * animalMoveImage, which scrolls right and arms the page timer to run that same page change.
 * Dragging stops the move timer and the end of a drag restarts it. Taps are caught by an event
 * filter on the scroll view.
 */
#include "AdView.h"
#include "QpTouch.h"
#include "QpClock.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpPageControl.h"
#include "QpPalette.h"
#include "QpScrollView.h"
#include <QEvent>
#include <QMouseEvent>
#include <QUrl>

namespace {
constexpr int kDotWidth = 20;
constexpr int kCaptionHeight = 30;
}

AdView* AdView::adScrollViewWithFrame(const QRect& frame, const QStringList& imageLinkURL,
                                      const QString& placeHoderImageName, unsigned pageControlShowStyle,
                                      QWidget* parent) {
    AdView* view = nullptr;
    // Zero or one URL gives the still mode; an empty list leaves only the placeholder in the
    // centre view.
    if (imageLinkURL.size() < 2) {
        view = new AdView(frame, Mode::Single);
        view->setPlaceHoldImage(QpImages::named(placeHoderImageName));
        view->setSingleimageLinkURL(imageLinkURL);
    } else {
        view = new AdView(frame, Mode::Carousel);
        view->setPlaceHoldImage(QpImages::named(placeHoderImageName));
        view->setimageLinkURL(imageLinkURL);
        view->setPageControlShowStyle(pageControlShowStyle);
    }
    if (parent) {
        view->setParent(parent);   // entering the parent starts the advance
        view->setGeometry(frame);
        view->show();
    }
    return view;
}

AdView* AdView::adScrollViewWithFrame(const QRect& frame, const QStringList& imageLinkURL,
                                      unsigned pageControlShowStyle, QWidget* parent) {
    return adScrollViewWithFrame(frame, imageLinkURL, QString(), pageControlShowStyle, parent);
}

AdView::AdView(const QRect& frame, Mode mode, QWidget* parent) : QWidget(parent), m_mode(mode) {
    setGeometry(frame);
    m_moveTimer = new QpTimer(this);
    connect(m_moveTimer, &QpTimer::timeout, this, [this]() { animalMoveImage(); });
    m_pageTimer = new QpTimer(this);
    // The page timer calls the deceleration handler directly, so an automatic step goes through
    // the same index shift as a swipe.
    connect(m_pageTimer, &QpTimer::timeout, this, [this]() { scrollViewDidEndDecelerating(m_scrollView); });

    m_scrollView = new QpScrollView(this);
    m_scrollView->setBounces(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setDelegate(this);
    m_scrollView->installEventFilter(this);
    // The carousel defaults to a three-second advance with cycling on. The still mode keeps
    // m_moveTime at 0 and m_cycle off, so setUpTime never starts its timer.
    if (mode == Mode::Carousel) {
        m_moveTime = 3;
        m_scrollView->setBackgroundColor(QpPalette::kWhite);
        m_left = makeImageView(false);
        m_left->setContentMode(QpImageView::ContentMode::AspectFit);
        m_center = makeImageView(true);
        m_right = makeImageView(false);
        m_right->setContentMode(QpImageView::ContentMode::AspectFit);
        m_cycle = true;
        m_bottomLine = new QWidget(this);
        m_bottomLine->setAttribute(Qt::WA_TransparentForMouseEvents);
        QpPalette::fillBackground(m_bottomLine, QpPalette::kHairline);
    } else {
        m_center = makeImageView(true);
        m_center->setContentMode(QpImageView::ContentMode::AspectFit);
    }
    layoutParts();
    // The view starts on the middle page so it can scroll one page either way: with width 320 the
    // offset is 320.
    if (m_mode == Mode::Carousel) m_scrollView->setContentOffset(QPointF(width(), 0));
    if (parentWidget()) setUpTime();
}

AdView::~AdView() {
    // The scroll view goes before the timers: nothing should reach a half-destroyed view.
    m_scrollView->setDelegate(nullptr);
    m_scrollView->removeEventFilter(this);
}

QpImageView* AdView::makeImageView(bool tappable) {
    auto* view = new QpImageView(m_scrollView->contentView());
    // Only the tappable page takes touches; the scroll view sees them either way and the tap is
    // recognised there (a press and release without a drag on this page).
    view->setProperty("qpAdTappable", tappable);
    return view;
}

void AdView::layoutParts() {
    const int w = width();
    const int h = height();
    m_scrollView->setGeometry(0, 0, w, h);
    m_scrollView->setContentInset({});
    if (m_mode == Mode::Carousel) {
        m_scrollView->setContentSize(QSizeF(3.0 * w, h));
        m_left->setGeometry(0, 0, w, h);
        m_center->setGeometry(w, 0, w, h);
        m_right->setGeometry(2 * w, 0, w, h);
        m_bottomLine->setGeometry(0, h - 1, w, 1);
        m_bottomLine->raise();
    } else {
        m_scrollView->setContentSize(QSizeF(w, h));
        m_center->setGeometry(0, 0, w, h);
    }
    if (m_pageControl) {
        const int pages = m_pageControl->numberOfPages();
        const int dotsWidth = pages * kDotWidth;
        // The dot bar is 20 px per page, so 5 images give 100 px. On a 320 px view, style 2 places
        // it at x 110; the default style places it at x 220, 40 px above the bottom.
        if (m_dotStyle == 1) m_pageControl->setGeometry(0, h - 20, dotsWidth, 20);
        else if (m_dotStyle == 2) m_pageControl->setGeometry(w / 2 - dotsWidth / 2, h - 20, dotsWidth, 20);
        else m_pageControl->setGeometry(w - dotsWidth, h - 40, dotsWidth, 20);
    }
    if (m_captionBar) m_captionBar->setGeometry(0, h - kCaptionHeight, w, kCaptionHeight);
    if (m_centerLabel) m_centerLabel->setGeometry(0, h - kCaptionHeight, w - 20, kCaptionHeight);
}

void AdView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
    // After a resize the view is recentred, except during a drag, where moving the offset would
    // jump under the finger.
    if (m_mode == Mode::Carousel && !m_scrollView->isDragging()) m_scrollView->setContentOffset(QPointF(width(), 0));
}

void AdView::setimageLinkURL(const QStringList& urls) {
    m_urls = urls;
    const int c = int(m_urls.size());
    // The neighbours wrap around. With 4 URLs the views show indices 3, 0 and 1; with one URL all
    // three show index 0.
    m_leftIndex = c > 0 ? c - 1 : 0;
    m_centerIndex = 0;
    m_rightIndex = c > 1 ? 1 : 0;
    loadImages();
}

void AdView::setSingleimageLinkURL(const QStringList& urls) {
    m_urls = urls;
    m_centerIndex = 0;
    loadImages();
}

void AdView::loadImages() {
    auto load = [this](QpImageView* view, int index) {
        if (!view) return;
        if (index < 0 || index >= m_urls.size()) {
            view->cancelImageLoad();
            view->setImage(m_placeHold);
            return;
        }
        view->setImageWithURL(QUrl(m_urls.at(index)), m_placeHold);
    };
    load(m_left, m_leftIndex);
    load(m_center, m_centerIndex);
    load(m_right, m_rightIndex);
}

void AdView::setPageControlShowStyle(unsigned style) {
    // Style 0 leaves any existing dots untouched. Otherwise the dots are created once and reset to
    // page 0 and the current URL count, so the URLs must be set first.
    if (style == 0) return;
    m_dotStyle = style;
    if (!m_pageControl) {
        m_pageControl = new QpPageControl(this);
        m_pageControl->show();
    }
    m_pageControl->setNumberOfPages(int(m_urls.size()));
    m_pageControl->setCurrentPage(0);
    m_pageControl->setPageIndicatorTintColor(QpPalette::kPageDot);
    m_pageControl->setCurrentPageIndicatorTintColor(QpPalette::kBrandRed);
    m_pageControl->setEnabled(false);
    m_pageControl->raise();
    layoutParts();
}

void AdView::setAdTitleArray(const QStringList& titles, unsigned style) {
    m_titles = titles;
    if (style == 0) return;
    if (!m_captionBar) {
        m_captionBar = new QWidget(this);
        QpPalette::fillBackground(m_captionBar, QpPalette::kCaptionBand);
        m_captionBar->show();
    }
    // The bar, the dots and the label are raised in that order, so the caption text ends on top
    // and the dots sit above the bar.
    m_captionBar->raise();
    if (m_pageControl) m_pageControl->raise();
    if (!m_centerLabel) {
        m_centerLabel = new QpLabel(this);
        m_centerLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_centerLabel->setTextColor(QpPalette::kTextLight);
        m_centerLabel->setFontSize(QpPalette::kFontCaption, true);
        m_centerLabel->show();
    }
    m_centerLabel->raise();
    const Qt::Alignment horizontal = style == 1 ? Qt::AlignLeft : style == 2 ? Qt::AlignHCenter : Qt::AlignRight;
    m_centerLabel->setAlignment(horizontal | Qt::AlignVCenter);
    m_centerLabel->setText(m_centerIndex < m_titles.size() ? m_titles.at(m_centerIndex) : QString());
    layoutParts();
}

void AdView::setIsNeedCycleRoll(bool cycle) {
    m_cycle = cycle;
    if (!cycle) stopTimer();
}

QpTimer* AdView::moveTimer() const { return m_moveTimer->isActive() ? m_moveTimer : nullptr; }

void AdView::stopTimer() { m_moveTimer->stop(); }

void AdView::setUpTime() {
    if (!m_cycle) return;
    // One advance timer at a time: a view moved from one parent to another restarts it.
    m_moveTimer->start(qRound64(m_moveTime * 1000), true);
    m_isTimeUp = false;
}

void AdView::animalMoveImage() {
    if (m_mode != Mode::Carousel) return;
    // The animated scroll ends on the right page (x = 2w). m_isTimeUp marks the step as automatic,
    // so the page change that follows skips restarting the move timer.
    m_scrollView->setContentOffset(QPointF(2.0 * width(), 0), true);
    m_isTimeUp = true;
    m_pageTimer->start(kPageChangeDelayMs, false);
}

void AdView::scrollViewWillBeginDragging(QpScrollView*) { stopTimer(); }

void AdView::scrollViewDidEndDragging(QpScrollView*, bool) { setUpTime(); }

void AdView::scrollViewDidEndDecelerating(QpScrollView*) {
    const int c = int(m_urls.size());
    if (m_mode != Mode::Carousel || c == 0) return;
    const qreal x = m_scrollView->contentOffset().x();
    const qreal w = width();
    // Only an offset exactly on the left page (0) or the right page (2w) counts. Any other offset
    // returns unchanged, including the centre when the page timer and deceleration both run and
    // the first of them has already snapped back.
    if (x == 0) {
        // Example with 4 images: moving left from indices 3,0,1 gives 2,3,0.
        m_leftIndex = m_leftIndex - 1 < 0 ? c - 1 : m_leftIndex - 1;
        m_centerIndex = m_centerIndex - 1 < 0 ? c - 1 : m_centerIndex - 1;
        m_rightIndex = m_rightIndex - 1 < 0 ? c - 1 : m_rightIndex - 1;
    } else if (x == 2 * w) {
        // Moving right from indices 3,0,1 gives 0,1,2.
        m_leftIndex = m_leftIndex + 1 >= c ? 0 : m_leftIndex + 1;
        m_centerIndex = m_centerIndex + 1 >= c ? 0 : m_centerIndex + 1;
        m_rightIndex = m_rightIndex + 1 >= c ? 0 : m_rightIndex + 1;
    } else {
        return;
    }
    loadImages();
    if (m_pageControl) m_pageControl->setCurrentPage(m_centerIndex);
    if (m_centerLabel && !m_titles.isEmpty() && m_centerIndex <= m_titles.size() - 1)
        m_centerLabel->setText(m_titles.at(m_centerIndex));
    // The snap back is not animated and comes after the views get their new images, so the same
    // image stays on screen while the offset resets.
    m_scrollView->setContentOffset(QPointF(w, 0), false);
    // After a user swipe, a running move timer restarts for a full interval. After an automatic
    // step it is left alone, and the flag is cleared for the next move.
    if (!m_isTimeUp && m_moveTimer->isActive()) m_moveTimer->start(qRound64(m_moveTime * 1000), true);
    m_isTimeUp = false;
}

void AdView::tap() {
    if (!m_callBack || m_centerIndex < 0 || m_centerIndex >= m_urls.size()) return;
    // The callback is copied first, so the call keeps running on its own copy even if the callback
    // replaces m_callBack.
    const CallBack callBack = m_callBack;
    callBack(m_centerIndex, m_urls.at(m_centerIndex));
}

bool AdView::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) {
        // Leaving a parent stops the advance; joining a parent, including moving from one to
        // another, starts it again.
        if (parentWidget()) setUpTime();
        else stopTimer();
    }
    return QWidget::event(event);
}

bool AdView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_scrollView) return QWidget::eventFilter(watched, event);
    // A press and release without a drag on the centre page is a tap.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        // Only a left-button press arms a tap; any other press clears one that was pending.
        m_pressed = e->button() == Qt::LeftButton;
        m_pressPos = e->position();
    } else if (event->type() == QEvent::MouseButtonRelease && m_pressed) {
        m_pressed = false;
        auto* e = static_cast<QMouseEvent*>(event);
        const QPointF content = m_scrollView->mapToContent(e->position());
        // The release point is mapped into content coordinates because in carousel mode the centre
        // view sits at x = w in the three-page content.
        const bool onCentre = QRectF(m_center->geometry()).contains(content);
        if (!m_scrollView->isDragging() && onCentre && QpTouch::isTap(e)) {
            QPointer<AdView> self(this);
            // The tap is posted with a guarded pointer, so the callback runs after this event is
            // handled and is dropped if the view is destroyed first.
            QpDispatch::async(this, [self]() {
                if (self) self->tap();
            });
        }
    }
    return false;
}
