#include "QpLoginGestureViewController.h"
#include "QpAvatarView.h"
#include "QpButton.h"
#include "QpGesturePatternStore.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpLog.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSession.h"
#include "QpUtility.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpLoginGestureViewController, QpStoryboards::Login);

namespace {
constexpr int kAvatarSide = 64;
constexpr int kPreviewSide = 36;
constexpr int kLockSide = 280;

// The small picture of the nine points over the pattern being set: the points of the first
// drawing are lit.
class CircleInfo : public QWidget {
public:
    explicit CircleInfo(QWidget* parent) : QWidget(parent), lit(9, false) {
        setFixedSize(kPreviewSide, kPreviewSide);
        setObjectName(u"ibCircleInfo"_s);
    }
    QList<bool> lit;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal cell = width() / 3.0, r = cell * 0.3;
        for (int i = 0; i < 9; ++i) {
            const QPointF c(cell * (i % 3) + cell / 2, cell * (i / 3) + cell / 2);
            p.setPen(QPen(lit.at(i) ? QpPalette::kAccent : QpPalette::kTextGrey, 1));
            p.setBrush(lit.at(i) ? QpPalette::kAccent : QpPalette::kClear);
            p.drawEllipse(c, r, r);
        }
    }
};

QpButton* textButton(QWidget* parent, const QString& title, const QString& name) {
    auto* button = new QpButton(title, parent);
    button->setObjectName(name);
    button->setTitleColor(QpPalette::kTextGrey);
    button->setFontSize(QpPalette::kFontBody);
    return button;
}
}  // namespace

QpLoginGestureViewController::QpLoginGestureViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::LoginGesture.nameString());
}

void QpLoginGestureViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kWhite);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(QpPalette::kMarginWide, QpPalette::kMarginWide, QpPalette::kMarginWide,
                               QpPalette::kMarginWide);
    column->setSpacing(QpPalette::kHudMargin);

    auto* top = new QHBoxLayout;
    m_close = textButton(this, u"关闭"_s, u"ibClose"_s);
    top->addWidget(m_close);
    top->addStretch();
    m_skip = textButton(this, u"跳过"_s, u"ibSkip"_s);
    top->addWidget(m_skip);
    column->addLayout(top);

    // The unlock header: the avatar over the masked user name.
    m_loginInfo = new QWidget(this);
    m_loginInfo->setObjectName(u"ibViewLoginInfo"_s);
    auto* login = new QVBoxLayout(m_loginInfo);
    login->setContentsMargins(0, 0, 0, 0);
    m_header = new QpAvatarView(m_loginInfo);
    m_header->setObjectName(u"ibHeader"_s);
    m_header->setFixedSize(kAvatarSide, kAvatarSide);
    login->addWidget(m_header, 0, Qt::AlignHCenter);
    m_userName = QpLabel::styled(m_loginInfo, u"ibUserName"_s, QpPalette::kFontCaption, QpPalette::kTextDark);
    m_userName->setAlignment(Qt::AlignCenter);
    login->addWidget(m_userName);
    column->addWidget(m_loginInfo);

    // The setting header: the preview of the nine points.
    m_settingInfo = new QWidget(this);
    m_settingInfo->setObjectName(u"ibViewSettingInfo"_s);
    auto* setting = new QVBoxLayout(m_settingInfo);
    setting->setContentsMargins(0, 0, 0, 0);
    auto* preview = new CircleInfo(m_settingInfo);
    m_circleInfo = preview;
    setting->addWidget(preview, 0, Qt::AlignHCenter);
    column->addWidget(m_settingInfo);

    m_message = QpLabel::styled(this, u"ibMessageLabel"_s, QpPalette::kFontCaption, QpPalette::kTextDark);
    m_message->setAlignment(Qt::AlignCenter);
    column->addWidget(m_message);

    m_lockView = new QpGestureLockView(this);
    m_lockView->setObjectName(u"ibLockView"_s);
    m_lockView->setColors(QpPalette::kTextGrey, QpPalette::kAccent, QpPalette::kSystemRed);
    m_lockView->setStorage(&QpGesturePatternStore::instance());
    m_lockView->setDelegate(this);
    m_lockView->setMaximumSize(kLockSide, kLockSide);
    column->addWidget(m_lockView, 1, Qt::AlignHCenter);

    auto* bottom = new QHBoxLayout;
    m_forget = textButton(this, u"忘记手势密码"_s, u"ibForget"_s);
    m_switch = textButton(this, u"切换账户"_s, u"ibSwitch"_s);
    bottom->addWidget(m_forget);
    bottom->addStretch();
    bottom->addWidget(m_switch);
    column->addLayout(bottom);

    connect(m_close, &QpButton::clicked, this, [this] { actionClose(); });
    connect(m_forget, &QpButton::clicked, this, [this] { actionForget(); });
    connect(m_switch, &QpButton::clicked, this, [this] { actionSwitch(); });
    connect(m_skip, &QpButton::clicked, this, [this] { actionSkip(); });

    m_retryCount = kRetryCount;
    // Every mode starts clean: a first drawing left by an interrupted attempt is dropped.
    QpGesturePatternStore::instance().removeFirst();
    const bool unlock = m_type == Unlock;
    const bool setting_ = m_type == SetNew || m_type == Change;
    if (!unlock && !setting_) return;   // no mode: the view stays unconfigured
    m_lockView->setType(unlock ? QpGestureLockView::Login : QpGestureLockView::Set);
    showMessage(unlock ? u" "_s : u"绘制解锁图案"_s, Tone::Normal);
    m_loginInfo->setVisible(unlock);
    m_settingInfo->setVisible(!unlock);
    m_close->setVisible(m_type == Change);
    m_forget->setVisible(unlock);
    m_switch->setVisible(unlock);
    m_skip->setVisible(m_type == SetNew);
    if (unlock) {
        m_userName->setText(QpUtility::getUserNameSecure());
        const QpModelRef<QpModelUser>& user = QpSession::instance()->mineUser();
        setImagePath(m_header, user.has() ? user->headPhotoUrl.toString() : QString(), u"ic_users_big"_s);
    }
}

void QpLoginGestureViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle());   // no bar: the screen is left only through its own outcomes
    setBackSwipe(QpBackSwipe::Off);
}

void QpLoginGestureViewController::viewDidDisappear(bool animated) {
    QpBaseViewController::viewDidDisappear(animated);
    setBackSwipe(QpBackSwipe::Standard);   // on the stack it was switched off on, which it has left by now
    QpSession::instance()->setMineIsLoginingUser(false);
}

QList<bool> QpLoginGestureViewController::circleInfo() const {
    auto* preview = static_cast<CircleInfo*>(m_circleInfo);
    return preview ? preview->lit : QList<bool>(9, false);
}

void QpLoginGestureViewController::showMessage(const QString& text, Tone tone) {
    if (!m_message) return;
    m_message->setText(text);
    m_message->setTextColor(tone == Tone::Warning ? QpPalette::kAccent : QpPalette::kTextDark);
}

// Type 1 lies over the window and is dismissed; the other types leave their stack.
void QpLoginGestureViewController::leave(bool animated) {
    if (presentingViewController()) {
        dismissViewController(animated);
        return;
    }
    if (QpNavigationController* nav = navigationController()) nav->popViewController(animated);
}

// --- The pattern view's reports. The log lines name the event and the number of points, never the
// drawing. ---

void QpLoginGestureViewController::connectCirclesLessThanNeedWithGesture(QpGestureLockView*, int,
                                                                         const QString& drawing) {
    if (QpGesturePatternStore::instance().hasFirst()) {
        showMessage(u"与上次绘制不一致，请重新绘制"_s, Tone::Warning);
        return;
    }
    QpLog::info(u"gesture: drawing too short (%1 points)"_s.arg(drawing.size()));
    showMessage(u"最少连接%1个点，请重新输入"_s.arg(QpGestureLockView::kMinimumCount), Tone::Warning);
}

void QpLoginGestureViewController::didCompleteSetFirstGesture(QpGestureLockView* view, int, const QString& drawing) {
    QpLog::info(u"gesture: first drawing taken (%1 points)"_s.arg(drawing.size()));
    showMessage(u"再次绘制解锁图案"_s, Tone::Warning);
    auto* preview = static_cast<CircleInfo*>(m_circleInfo);
    if (!preview || !view) return;
    const QList<int> selected = view->selectedNumbers();
    for (int i = 0; i < 9; ++i) preview->lit[i] = selected.contains(i + 1);
    preview->update();
}

void QpLoginGestureViewController::didCompleteSetSecondGesture(QpGestureLockView*, int, const QString&, bool result) {
    if (!result) {
        // The first drawing stays: the next drawing is compared with it again.
        showMessage(u"与上次绘制不一致，请重新绘制"_s, Tone::Warning);
        return;
    }
    showMessage(u"设置成功"_s, Tone::Normal);   // the view has stored the pattern through the store
    leave(true);
}

void QpLoginGestureViewController::didCompleteLoginGesture(QpGestureLockView*, int, const QString&, bool result) {
    if (result) {
        leave(true);
        return;
    }
    if (m_retryCount > 0) --m_retryCount;
    showMessage(u"密码错误，您还可以输入%1次"_s.arg(m_retryCount), Tone::Warning);
    if (m_retryCount == 0) actionForget();
}

// --- Buttons ---

void QpLoginGestureViewController::actionClose() { leave(false); }

void QpLoginGestureViewController::actionForget() { signOut(true); }

void QpLoginGestureViewController::actionSwitch() { signOut(false); }

// Set mode: leaves without storing anything.
void QpLoginGestureViewController::actionSkip() {
    QpGesturePatternStore::instance().removeFirst();
    leave(true);
}

// Forget and Switch: the pattern is removed and the user signed out, then the screen goes; the sign-in
// screen opens, asking for a new pattern after Forget. Signed out first: what the screen's going shows
// (the home page asks for its summary at once) must not go out with the user's token.
void QpLoginGestureViewController::signOut(bool forceSetGesture) {
    QpSession* session = QpSession::instance();
    session->setMineIsLoginingUser(false);
    QpGesturePatternStore::instance().remove();
    session->logout(true, forceSetGesture);
    leave(false);
}
