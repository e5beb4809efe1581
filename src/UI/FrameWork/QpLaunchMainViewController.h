#pragma once
#include "QpBaseViewController.h"
#include "QpLaunchGuildLineViewController.h"

class QLabel;

// The first screen: runs the address and version checks, shows the guide once per guide version,
// then makes the root frame the window's root.
class QpLaunchMainViewController : public QpBaseViewController, public QpLaunchGuildLineViewControllerDelegate {
    Q_OBJECT
public:
    static const QString kUserGuildKey;   // "user_guild"

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void appMainEntry();
    bool checkGuildLine();
    void toToGuildLine();
    void goToMainFrame();
    void gotoExpr() override { goToMainFrame(); }

    // Whether a recorded guide version asks for the guide under the current one.
    static bool guideIsDue(const QString& recorded, const QString& current);
    // The launch image's margins, scaled from the 750 x 1334 design to the view.
    static QMargins imageConstraints(const QSize& view);
    QLabel* launchImage() const { return m_image; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutImage();
    QLabel* m_image = nullptr;
};
