#pragma once
#include "QpBaseViewController.h"
#include "QpModelCharityDetail.h"
#include "QpModelRef.h"
#include "QpMoney.h"
#include "QpScrollViewDelegate.h"

#include <QVariant>
#include <optional>

class QpButton;
class QpImageView;
class QpLabel;
class QpPage;
class QpTextField;
class QpWebView;

// One charity project: picture, name, description, donors and the amount raised, the story as a web
// page, and the donation: the option panel (a bottom sheet) with the suggested amounts, another
// amount typed in, the agreement tick, and "去支付" into the payment screen's donation service.
// Fetched on every appearance; the bar is see-through until the page scrolls past the picture.
class QpCharityDetailViewController : public QpBaseViewController, public QpScrollViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QVariant publicWelfareId READ publicWelfareId WRITE setPublicWelfareId)
public:
    static constexpr int kOptionHeight = 30;
    static constexpr int kOptionsPerRow = 4;
    static constexpr int kOptionGap = 4;

    explicit QpCharityDetailViewController(QWidget* parent = nullptr);
    ~QpCharityDetailViewController() override;

    QVariant publicWelfareId() const { return m_publicWelfareId; }
    void setPublicWelfareId(const QVariant& id) { m_publicWelfareId = id; }
    const QpModelRef<QpModelCharityDetail>& datas() const { return m_datas; }

    QpPage* ibScrollView() const { return m_page; }
    QpImageView* ibImage() const { return m_image; }
    QpLabel* ibTitle() const { return m_title; }
    QpLabel* ibDetail() const { return m_detail; }
    QpLabel* ibTotlePersons() const { return m_persons; }
    QpLabel* ibTotleMoneys() const { return m_moneys; }
    QWidget* ibViewDetail() const { return m_viewDetail; }
    QpWebView* ibWebView() const { return m_webView; }
    QpButton* ibBtnDounation() const { return m_donate; }
    QWidget* ibOptionView() const { return m_optionView; }
    QWidget* ibOptionListView() const { return m_optionList; }
    QpTextField* ibInputOther() const { return m_inputOther; }
    QWidget* ibViewAgree() const { return m_viewAgree; }
    QpButton* ibButtonAgreement() const { return m_agreement; }
    QpButton* ibButtonPayment() const { return m_payment; }
    QList<QpButton*> optionButtons() const;
    bool optionShown() const;

    void netRequest();
    void handleData();
    void checkOptionInput();
    // The amount the donation would pay now: the selected button's or the typed one (at least 0.01).
    std::optional<QpMoney> donationAmount() const;

    void actionShowOption();
    void actionCloseOption();
    void actionOption(QpButton* button);
    void actionOtherChnage();
    void actionAgreement();
    void actionProtocal();
    void actionPayment();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void scrollViewDidScroll(QpScrollView* scrollView) override;

private:
    void buildPage();
    void buildOptionPanel();
    void rebuildOptions();
    // Where the picture's lower edge passes the bar's, as an offset of the page.
    qreal barEdge() const;
    void setBar(bool overPicture);

    QVariant m_publicWelfareId;
    QpModelRef<QpModelCharityDetail> m_datas;
    QpPage* m_page = nullptr;
    QpImageView* m_image = nullptr;
    bool m_overPicture = true;
    QpLabel* m_title = nullptr;
    QpLabel* m_detail = nullptr;
    QpLabel* m_persons = nullptr;
    QpLabel* m_moneys = nullptr;
    QWidget* m_viewDetail = nullptr;
    QpWebView* m_webView = nullptr;
    QpButton* m_donate = nullptr;
    QWidget* m_optionView = nullptr;
    QWidget* m_optionList = nullptr;
    QpTextField* m_inputOther = nullptr;
    QWidget* m_viewAgree = nullptr;
    QpButton* m_agreement = nullptr;
    QpButton* m_protocol = nullptr;
    QpButton* m_payment = nullptr;
};
