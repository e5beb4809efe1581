#pragma once
#include <QPointer>
#include <QWidget>
#include "QpActionSheetDelegate.h"
#include "QpWeakDelegate.h"

#include "QpButton.h"

// The full-screen share panel: two share targets (view tags 1000 and 1001) and a cancel button
// (1101) on a panel (1100) at the foot of a dimmed layer. A tapped target tells the delegate its
// index (0 or 1) and closes the panel; the cancel button and a touch outside the panel close it.
class QpShareView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFirstTargetTag = 1000;
    static constexpr int kPanelTag = 1100;
    static constexpr int kCancelTag = 1101;

    // A new panel the size of the screen, hidden until shown (a hidden child of `owner` when given).
    static QpShareView* viewFromNIB(QWidget* owner = nullptr);

    QpActionSheetDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QpActionSheetDelegate* delegate) { m_delegate.set(delegate); }

    void show();
    void removeFromSuperview();
    bool isShown() const;
    // A tap on one of the targets.
    void handleTap(QWidget* target);

    QWidget* panel() const { return m_panel; }
    QWidget* target(int index) const;
    QpButton* cancelButton() const { return m_cancel; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit QpShareView(QWidget* owner);
    QpWeakDelegate<QpActionSheetDelegate> m_delegate;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_panel;
    QPointer<QpButton> m_cancel;
    QList<QPointer<QWidget>> m_targets;
    QPointer<QWidget> m_pressedTarget;
};
