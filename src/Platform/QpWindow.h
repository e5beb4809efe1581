#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

#include "QpViewController.h"

// The application window: a phone-sized surface showing the root screen, modal screens over it,
// and overlays (alerts, toasts, indicators) above everything.
class QpWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 375;
    static constexpr int kDefaultHeight = 667;

    explicit QpWindow(QWidget* parent = nullptr);
    ~QpWindow() override;

    static QpWindow* keyWindow();
    void makeKeyAndVisible();

    QpViewController* rootViewController() const { return m_root; }
    void setRootViewController(QpViewController* controller);   // the old root is deleted

    void presentModal(QpViewController* controller, bool animated);
    void dismissModal(QpViewController* controller, bool animated);
    QList<QpViewController*> modalControllers() const;
    // The screen on top: the last modal one, else the root.
    QpViewController* topController() const;

    // Overlays are children of the window kept above screens; they follow its size.
    void addOverlay(QWidget* overlay);

    static QSize screenSize();
    static void setScreenSize(const QSize& size);   // tests use 320 or 375 points wide

Q_SIGNALS:
    void rootViewControllerChanged(QpViewController* controller);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void raiseOverlays();
    QPointer<QpViewController> m_root;
    QList<QPointer<QpViewController>> m_modals;
    QList<QPointer<QWidget>> m_overlays;
};
