/*
 * Shows the usage rules as a web page that fills the whole screen, with no margins. helpType picks
 * the address from the settings when the view loads. The title is set on each appearance.
 */
#include "QpCompanyCardRuleViewController.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSetting.h"
#include "QpWebView.h"
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpCompanyCardRuleViewController, QpStoryboards::CompanyCard);

QpCompanyCardRuleViewController::QpCompanyCardRuleViewController() {
    setObjectName(QpScreens::CompanyCardRule.nameString());
}

void QpCompanyCardRuleViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_webView = new QpWebView(this);
    m_webView->setObjectName(u"ibWebView"_s);
    m_webView->setDataDetectorTypes(0);
    layout->addWidget(m_webView);

    QString address;
    // helpType is read only here, so it must be set before the view loads. A value other than 0 or
    // 1 leaves the address empty.
    if (m_helpType == 0) address = QpSetting::urlHelpMerchantVoucher();
    else if (m_helpType == 1) address = QpSetting::urlHelpCompanyVoucher();
    // An empty address, whether from an unknown helpType or an empty setting, leaves the web view
    // blank.
    if (address.isEmpty()) return;
    // The address text gets percent escapes for UTF-8; the web view loads only http and https.
    m_webView->loadRequest(QUrl(address, QUrl::TolerantMode));
}

void QpCompanyCardRuleViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(u"使用说明"_s);
}
