#pragma once
#include <QPointer>
#include <QWidget>
#include "QpAlertDelegate.h"
#include "QpWeakDelegate.h"

#include "QpButton.h"

// The full-screen notice the payment screens show while the payment provider's application has
// the payment: a message and one button (view tag 1101). The button tells the delegate
// didClickBtnIndex(1101) and removes the notice. (The platform alert holds the name QpAlertView.)
class QpAlertNoticeView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtonTag = 1101;

    // A new notice the size of the screen. While not shown it is a hidden child of `owner`
    // (when given); while shown it lies over the window.
    static QpAlertNoticeView* viewFromNIB(QWidget* owner = nullptr);

    QpAlertDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QpAlertDelegate* delegate) { m_delegate.set(delegate); }

    void show();
    void removeFromSuperview();
    bool isShown() const;

    QpButton* button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit QpAlertNoticeView(QWidget* owner);
    QpWeakDelegate<QpAlertDelegate> m_delegate;
    QPointer<QWidget> m_owner;
    QPointer<QpButton> m_button;
    QPointer<QWidget> m_box;
};
