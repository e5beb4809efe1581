/*
 * Shows the profile screen: an avatar row and five detail rows from the session's user, plus a
 * company section that is hidden without an employee. Each appearance rebuilds it. Tapping a
 * detail opens the config screen with that field's type. The avatar goes through a chain: action
 * sheet, picker, scaled PNG, upload, profile update POST, and user-info fetch stored into the
 * session. The loading indicator is shown once, before the upload, and hidden at whichever step
 * ends the chain.
 */
#include "QpMineUserViewController.h"
#include "QpAlertView.h"
#include "QpApiUser.h"
#include "QpFormTable.h"
#include "QpFormValue.h"
#include "QpNetworking.h"
#include "QpPhotoPicker.h"
#include "QpPhotoUploader.h"
#include "QpProfileUpdate.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSession.h"
#include "QpTableLayout.h"
#include "QpTableView.h"
#include "QpUtility.h"

#include <QBuffer>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpMineUserViewController, QpStoryboards::Mine);

namespace {
// Height of the avatar row.
constexpr int kAvatarHeight = 60;

QString text(const QString& key) { return QpUtility::NSlocalizedStingKey(key); }

// The title is localized, so it matches the lookup in didSelectRowAtIndexPath.
QpFormValue valueRow(const QString& title, const QString& value, bool indicator) {
    return QpFormTable::row(0, QpFormValue::dictionary({{"title", text(title)}, {"detail", value}, {"indicator", indicator}}));
}
}  // namespace

QpMineUserViewController::QpMineUserViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::MineUser.nameString());
}

void QpMineUserViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_tableView = QpFormTable::make(this);
}

void QpMineUserViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"个人资料"_s));
    tableLayout();
}

void QpMineUserViewController::tableLayout() {
    if (!m_tableView) return;
    const QpSession* session = QpSession::instance();
    const QpModelRef<QpModelUser>& userRef = session->mineUser();
    // Without a signed-in user the table is emptied.
    if (!userRef.has()) {
        QpFormTable::clear(m_tableView);
        return;
    }
    const QpModelUser& user = *userRef;
    const QString email = user.email.toString();
    const QpFormValue first = QpFormTable::section({
        QpFormTable::row(6, QpFormValue::dictionary({{"title", text(u"头像"_s)},
                                        {"image", QpSafeString(user.headPhotoUrl.toString())},
                                        {"imageDefault", u"ic_users_big"_s}}),
            kAvatarHeight),
        valueRow(u"真实姓名"_s, QpSafeString(user.fullName.toString()), true),
        valueRow(u"手机号码"_s, QpSafeString(user.phoneNo.toString()), true),
        valueRow(u"邮箱地址"_s, email.isEmpty() ? text(u"未知"_s) : email, true),
        valueRow(u"性别"_s, user.getStringGendar(), true),
        valueRow(u"证件"_s, user.getStringId(), true),
    });
    const QpModelRef<QpModelEmployee>& employee = session->mineEmployee();
    // The company rows are always built, with empty details when there is no employee, and the
    // "hide" flag keeps the section out of view.
    QpFormValue second = QpFormTable::section({
        valueRow(u"公司"_s, employee.has() ? QpSafeString(employee->companyName.toString()) : QString(), false),
        valueRow(u"职位"_s, employee.has() ? QpSafeString(employee->positionName.toString()) : QString(), false),
    });
    second.setValue(u"hide"_s, !employee.has());
    QpFormTable::show(m_tableView, this, {first, second});
}

void QpMineUserViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    const QString title = QpTableLayout::getCellTitleWithIndex(tableView, indexPath);
    if (title == text(u"头像"_s)) {
        chooseAvatar();
        return;
    }
    // Maps each editable title to MineConfig's configType. For example, tapping "性别" pushes
    // MineConfig with configType 3. The company and position rows have no entry, so tapping them
    // does nothing.
    const QList<std::pair<QString, int>> editors{
        {u"邮箱地址"_s, 2}, {u"性别"_s, 3}, {u"证件"_s, 4}, {u"手机号码"_s, 0}, {u"真实姓名"_s, 5}};
    for (const auto& [key, type] : editors)
        if (title == text(key)) {
            QpPushScreen(navigationController(), QpScreens::MineConfig, {{u"configType"_s, type}});
            return;
        }
}

void QpMineUserViewController::chooseAvatar() {
    QPointer<QpMineUserViewController> self(this);
    QpAlertView::actionSheet(QString(), u"取消"_s, QString(), {u"拍照"_s, u"我的相册"_s})->show([self](int index) {
        // Index 0 is the camera and index 1 the album. Any other index, or a destroyed screen,
        // does nothing.
        if (self && (index == 0 || index == 1)) self->pick(index);
    });
}

// Without a usable camera the choice ends in a notice instead of a picker.
void QpMineUserViewController::pick(int source) {
    const auto kind = source == 0 ? QpPhotoPicker::Source::Camera : QpPhotoPicker::Source::SavedPhotosAlbum;
    if (!QpPhotoPicker::isSourceTypeAvailable(kind)) {
        toast(u"没有摄像头或摄像头不可用"_s);
        return;
    }
    QPointer<QpMineUserViewController> self(this);
    // An empty result, as when picking ends without an image, changes nothing.
    QpPhotoPicker::present(this, kind, true, [self](const std::optional<QpPhotoPicker::Result>& result) {
        if (self && result) self->didFinishPicking(result->edited);
    });
}

QImage QpMineUserViewController::scaleImage(const QImage& image, double scale) {
    // Each side is scaled and truncated, but never below 1 pixel. At scale 0.5 a 1000×800 image
    // becomes 500×400, and a 100-pixel side at 0.001 gives 0, which becomes 1.
    const QSize size(qMax(1, int(image.width() * scale)), qMax(1, int(image.height() * scale)));
    // The transparent premultiplied canvas keeps the picture's alpha, and PNG keeps it through the
    // save.
    QImage scaled(size, QImage::Format_ARGB32_Premultiplied);
    scaled.fill(Qt::transparent);
    QPainter painter(&scaled);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), image);
    return scaled;
}

void QpMineUserViewController::didFinishPicking(const QImage& edited) {
    if (edited.isNull()) return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    scaleImage(edited, kAvatarScale).save(&buffer, "PNG");
    loadingShow();   // hidden once, where the chain ends
    QpPhotoUploader::upload(png, this, guarded([this](const std::optional<QString>& reference) {
        // A missing reference ends the chain here, so the loading is hidden here.
        if (!reference) {
            loadingHide();
            toast(u"设置失败"_s);
            return;
        }
        updateProfile(*reference);
    }));
}

// The upload's reference becomes both photo keys of the profile.
void QpMineUserViewController::updateProfile(const QString& reference) {
    const QpModelUser& user = *QpSession::instance()->mineUser();
    // Fields start as copies of the user's current values, so only the two photo keys change.
    QpProfileUpdate::Fields fields = QpProfileUpdate::Fields::of(user);
    fields.headPhotoUrl = reference;
    fields.headPhotoId = reference;
    QpNetworking::instance()->POST(QpApiUser::kUpdateUserInfo, QpProfileUpdate::body(user, fields),
        storing<QpMineUserViewController>([](QpMineUserViewController* screen, const QpModelRef<QpModelPkgBase>&,
                                             const QpError& error, const QpResponse& response) {
            // On failure the toast shows even when the screen is gone, but the loading is hidden
            // only when the screen still exists.
            if (error || response.handled()) {
                if (screen) screen->loadingHide();
                toast(u"设置失败"_s);
                return;
            }
            // On success the loading stays up, and refresh hides it.
            refresh(screen);
        }));
}

// The server holds the new picture once the update is accepted: the session's user is fetched again,
// also when the page has gone by then (`screen` null).
void QpMineUserViewController::refresh(QpMineUserViewController* page) {
    QPointer<QpMineUserViewController> screen(page);
    QpNetworking::instance()->POST(QpApiUser::kGetUserInfo, QJsonObject(),
        [screen](const QpModelRef<QpModelGetUserInfo>& info, const QpError& error, const QpResponse& response) {
            // Every outcome hides the loading first.
            if (screen) screen->loadingHide();
            if (error || response.handled()) {
                toast(u"更新失败"_s);
                return;
            }
            toast(u"设置成功"_s);
            QpSession* session = QpSession::instance();
            // The session takes the new user and employee even when the page has gone, and the
            // rows are rebuilt only when the page still exists.
            session->setMineUser(info->user);
            session->setMineEmployee(info->employee);
            if (screen) screen->tableLayout();
        });
}
