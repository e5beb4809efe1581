#pragma once
#include "QpBaseViewController.h"
#include "QpTableLayoutDelegate.h"

#include <QImage>

class QpTableView;

// Personal information ("个人资料"): the signed-in user's record as a read-only form (avatar, name,
// mobile number, e-mail, gender, document; company and position for an employee). A field opens its
// editor; the avatar takes a photo or an album picture, uploads it to the file server and keeps the
// answered reference in the user's record.
class QpMineUserViewController : public QpBaseViewController, public QpTableLayoutDelegate {
    Q_OBJECT
public:
    static constexpr double kAvatarScale = 0.4;

    explicit QpMineUserViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void tableLayout();
    // The avatar row's choice: "拍照" (0), "我的相册" (1) or "取消".
    void chooseAvatar();
    // The picked picture's edited image: scaled, encoded and uploaded, then the profile updated and
    // the user information fetched again.
    void didFinishPicking(const QImage& edited);
    // The image redrawn at factor x its width and height.
    static QImage scaleImage(const QImage& image, double scale);

    QpTableView* ibTableView() const { return m_tableView; }

    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

private:
    void pick(int source);
    void updateProfile(const QString& reference);
    static void refresh(QpMineUserViewController* page);   // page: null once it has gone

    QpTableView* m_tableView = nullptr;
};
