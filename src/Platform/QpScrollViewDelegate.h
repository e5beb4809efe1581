#pragma once

class QpScrollView;

// What a scroll view tells its delegate. Every operation is optional.
class QpScrollViewDelegate {
public:
    virtual ~QpScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(QpScrollView* scrollView) {}
    virtual void scrollViewWillBeginDragging(QpScrollView* scrollView) {}
    virtual void scrollViewDidEndDragging(QpScrollView* scrollView, bool willDecelerate) {}
    virtual void scrollViewDidEndDecelerating(QpScrollView* scrollView) {}
    virtual void scrollViewDidEndScrollingAnimation(QpScrollView* scrollView) {}
};
