#pragma once
#include "QpBaseViewController.h"
#include "QpGestureLockView.h"

class QpButton;
class QpImageView;
class QpLabel;

// The gesture pattern screen: unlocks the application with the stored pattern (type 1, laid over the
// whole window), sets a new pattern (type 2) or changes it (type 3). The pattern view reports each
// drawing; the pattern itself is kept through QpGesturePatternStore, never in the clear.
class QpLoginGestureViewController : public QpBaseViewController, public QpGestureLockViewDelegate {
    Q_OBJECT
    Q_PROPERTY(int type READ type WRITE setType)
public:
    enum Type { Unlock = 1, SetNew = 2, Change = 3 };
    static constexpr int kRetryCount = 5;

    explicit QpLoginGestureViewController(QWidget* parent = nullptr);

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    int retryCount() const { return m_retryCount; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void actionClose();
    void actionForget();
    void actionSwitch();
    void actionSkip();

    // The pattern view's reports.
    void connectCirclesLessThanNeedWithGesture(QpGestureLockView* view, int type, const QString& drawing) override;
    void didCompleteSetFirstGesture(QpGestureLockView* view, int type, const QString& drawing) override;
    void didCompleteSetSecondGesture(QpGestureLockView* view, int type, const QString& drawing, bool result) override;
    void didCompleteLoginGesture(QpGestureLockView* view, int type, const QString& drawing, bool result) override;

    QpGestureLockView* ibLockView() const { return m_lockView; }
    QpLabel* ibMessageLabel() const { return m_message; }
    QList<bool> circleInfo() const;   // the preview's nine points, lit or not
    QpLabel* ibUserName() const { return m_userName; }
    QpImageView* ibHeader() const { return m_header; }
    QWidget* ibViewLoginInfo() const { return m_loginInfo; }
    QWidget* ibViewSettingInfo() const { return m_settingInfo; }
    QpButton* ibClose() const { return m_close; }
    QpButton* ibForget() const { return m_forget; }
    QpButton* ibSwitch() const { return m_switch; }
    QpButton* ibSkip() const { return m_skip; }

private:
    enum class Tone { Normal, Warning };
    void showMessage(const QString& text, Tone tone);
    void leave(bool animated);
    void signOut(bool forceSetGesture);

    int m_type = 0;
    int m_retryCount = kRetryCount;
    QpGestureLockView* m_lockView = nullptr;
    QpLabel* m_message = nullptr;
    QWidget* m_circleInfo = nullptr;
    QList<QWidget*> m_circleDots;
    QpLabel* m_userName = nullptr;
    QpImageView* m_header = nullptr;
    QWidget* m_loginInfo = nullptr;
    QWidget* m_settingInfo = nullptr;
    QpButton* m_close = nullptr;
    QpButton* m_forget = nullptr;
    QpButton* m_switch = nullptr;
    QpButton* m_skip = nullptr;
};
