#pragma once
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "QpScrollViewDelegate.h"

class QpImageView;
class QpLabel;
class QpPageControl;
class QpScrollView;
class QpTimer;

// A banner of web images that cycles endlessly and advances by itself, with page dots and an
// optional caption bar; a tap reports the image in view. Only three image views exist: the left,
// centre and right pages of a scroll view three widths wide, which is brought back to the centre
// page after every move while the images move between the views by index. With fewer than two
// images the factory makes a still image instead.
// The advance timer runs while the view has a parent and cycling is on; it pauses while the user
// drags, and follows QpClock.
class AdView : public QWidget, public QpScrollViewDelegate {
    Q_OBJECT
public:
    enum class Mode { Carousel, Single };
    using CallBack = std::function<void(int index, const QString& imageURL)>;

    // Fewer than two URLs: a still image (no dots, whatever the style); otherwise the carousel
    // with the page-dot style. The placeholder is the bundled or drawn image of that name.
    static AdView* adScrollViewWithFrame(const QRect& frame, const QStringList& imageLinkURL,
                                         const QString& placeHoderImageName, unsigned pageControlShowStyle,
                                         QWidget* parent = nullptr);
    static AdView* adScrollViewWithFrame(const QRect& frame, const QStringList& imageLinkURL,
                                         unsigned pageControlShowStyle, QWidget* parent = nullptr);

    explicit AdView(const QRect& frame, Mode mode = Mode::Carousel, QWidget* parent = nullptr);
    ~AdView() override;

    Mode mode() const { return m_mode; }
    QpScrollView* adScrollView() const { return m_scrollView; }
    QpImageView* leftImageView() const { return m_left; }      // null for a still image
    QpImageView* centerImageView() const { return m_center; }
    QpImageView* rightImageView() const { return m_right; }    // null for a still image
    QStringList imageLinkURL() const { return m_urls; }
    int leftImageIndex() const { return m_leftIndex; }
    int centerImageIndex() const { return m_centerIndex; }
    int rightImageIndex() const { return m_rightIndex; }
    QImage placeHoldImage() const { return m_placeHold; }
    void setPlaceHoldImage(const QImage& image) { m_placeHold = image; }
    QpPageControl* pageControl() const { return m_pageControl; }   // only once a dot style was set
    QStringList adTitleArray() const { return m_titles; }
    QpLabel* centerAdLabel() const { return m_centerLabel; }
    // Declared for callers; neither value is kept, both read 0.
    unsigned pageControlShowStyle() const { return 0; }
    unsigned adTitleStyle() const { return 0; }

    double adMoveTime() const { return m_moveTime; }   // seconds
    void setAdMoveTime(double seconds) { m_moveTime = seconds; }
    bool isNeedCycleRoll() const { return m_cycle; }
    void setIsNeedCycleRoll(bool cycle);   // off stops the advance; on takes effect at the next start
    QpTimer* moveTimer() const;             // the running advance timer, or null
    CallBack callBack() const { return m_callBack; }
    void setCallBack(CallBack callBack) { m_callBack = std::move(callBack); }

    // Carousel: the three views show the last, the first and the second image.
    void setimageLinkURL(const QStringList& urls);
    // Still image: the first URL (nothing but the placeholder for an empty list).
    void setSingleimageLinkURL(const QStringList& urls);
    // 0 no dots; 1 bottom left; 2 centred at the bottom; any other value at the right, 20 higher.
    void setPageControlShowStyle(unsigned style);
    // Captions by image index; style 0 only stores them, 1 left, 2 centred, others right aligned.
    void setAdTitleArray(const QStringList& titles, unsigned style);

    // Starts the advance timer (when cycling), replacing one already running.
    void setUpTime();
    // One automatic step: scrolls to the right page and handles the page change 0.4 s later.
    void animalMoveImage();
    void tap();

    void scrollViewWillBeginDragging(QpScrollView* scrollView) override;
    void scrollViewDidEndDragging(QpScrollView* scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(QpScrollView* scrollView) override;

    static constexpr qint64 kPageChangeDelayMs = 400;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();
    void loadImages();
    void stopTimer();
    QpImageView* makeImageView(bool tappable);

    Mode m_mode;
    QpScrollView* m_scrollView = nullptr;
    QpImageView* m_left = nullptr;
    QpImageView* m_center = nullptr;
    QpImageView* m_right = nullptr;
    QWidget* m_bottomLine = nullptr;
    QpPageControl* m_pageControl = nullptr;
    QWidget* m_captionBar = nullptr;
    QpLabel* m_centerLabel = nullptr;
    unsigned m_dotStyle = 0;
    QStringList m_urls;
    QStringList m_titles;
    int m_leftIndex = 0;
    int m_centerIndex = 0;
    int m_rightIndex = 0;
    QImage m_placeHold;
    double m_moveTime = 0;
    bool m_cycle = false;
    bool m_isTimeUp = false;
    QpTimer* m_moveTimer = nullptr;
    QpTimer* m_pageTimer = nullptr;
    CallBack m_callBack;
    QPointF m_pressPos;
    bool m_pressed = false;
};
