#pragma once
#include "QpBaseViewController.h"
#include "QpGestureRecognizerDelegate.h"
#include "QpModelPayDonateBack.h"
#include "QpModelRef.h"
#include "QpWeakDelegate.h"

#include <QPointer>

class QpButton;
class QpImageView;
class QpLabel;
class QpNavigationController;

// The thanks right after a donation: the donor's name and the amount given, a slogan and a badge for
// a first or a returning donor. It only shows the answer it is given. There is no way back to the
// payment: no back item, no back swipe while shown; "查看我的捐赠" leads to the donations.
class QpCharityComplete : public QpBaseViewController, public QpGestureRecognizerDelegate {
    Q_OBJECT
    Q_PROPERTY(QpModelRef<QpModelPayDonateBack> donateBack READ donateBack WRITE setDonateBack)
public:
    explicit QpCharityComplete(QWidget* parent = nullptr);

    const QpModelRef<QpModelPayDonateBack>& donateBack() const { return m_donateBack; }
    void setDonateBack(const QpModelRef<QpModelPayDonateBack>& back) { m_donateBack = back; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool gestureRecognizerShouldBegin(QpScreenEdgePanGestureRecognizer* recognizer) override;

    QpLabel* ibResult() const { return m_result; }
    QpLabel* ibMessage() const { return m_message; }
    QpImageView* ibIsPartner() const { return m_partner; }
    QpButton* ibMenu() const { return m_menu; }
    // The bundle image the badge shows.
    QString partnerImageName() const { return m_partnerImage; }

private:
    void openMyDonations();

    QpModelRef<QpModelPayDonateBack> m_donateBack;
    QpLabel* m_result = nullptr;
    QpLabel* m_message = nullptr;
    QpImageView* m_partner = nullptr;
    QpButton* m_menu = nullptr;
    QString m_partnerImage;
};
