#pragma once
#include "QpBaseViewController.h"

class QpButton;
class QpLabel;
class QpPage;
class QpTextField;
class QpVerifyCodeRequester;

// The layout and state both steps of the account merge share: the notice, the step's tip, the account
// and code fields with the code button, and the main button. The main button is enabled half a second
// after an edit when both fields hold more than blanks and a code has been requested on this step.
class QpAccountMergeBaseViewController : public QpBaseViewController {
    Q_OBJECT
public:
    static constexpr qint64 kRuleDelayMs = 500;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // A code has been requested successfully on this screen.
    bool isVeryfyGet() const { return m_isVeryfyGet; }
    // Runs the enabling rule now.
    void evaluateMainButton();

    QpTextField* accountField() const { return m_account; }
    QpTextField* codeField() const { return m_code; }
    QpButton* codeButton() const { return m_codeButton; }
    QpButton* mainButton() const { return m_main; }
    QpLabel* announcementLabel() const { return m_announcement; }
    QpLabel* tipLabel() const { return m_tip; }
    QpVerifyCodeRequester* codeRequester() const { return m_requester; }

protected:
    struct Texts {
        QString tip;
        QString tipKey;
        QString placeholder;
        QString mainTitle;
    };
    explicit QpAccountMergeBaseViewController(const Texts& texts, QWidget* parent = nullptr);

    // The main button's action of the step.
    virtual void actionMain() = 0;
    // Both fields give up the keyboard.
    void endEditing();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Texts m_texts;
    bool m_isVeryfyGet = false;
    QpPage* m_page = nullptr;
    QpLabel* m_announcement = nullptr;
    QpLabel* m_tip = nullptr;
    QpTextField* m_account = nullptr;
    QpTextField* m_code = nullptr;
    QpButton* m_codeButton = nullptr;
    QpButton* m_main = nullptr;
    QpVerifyCodeRequester* m_requester = nullptr;
};
