/*
 * Shows one web view filling the screen edge to edge, registered under the Charity storyboard.
 * viewDidLoad builds the view with data detection off and loads protocalUrl trimmed of surrounding
 * spaces, so the property must be set before the view loads. viewWillAppear sets the title with a
 * back item, a more item and a handler that returns false for every event.
 */
#include "QpCharityAgreementViewController.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpWebView.h"

#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpCharityAgreementViewController, QpStoryboards::Charity);

QpCharityAgreementViewController::QpCharityAgreementViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::CharityAgreement.nameString());
}

void QpCharityAgreementViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kWhite);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_webView = new QpWebView(this);
    m_webView->setObjectName(u"ibWebView"_s);
    m_webView->setDataDetectorTypes(0);
    layout->addWidget(m_webView);
    m_webView->loadRequest(QUrl(m_protocalUrl.trimmed()));   // refused unless http or https
}

void QpCharityAgreementViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(u"岚禾公益用户协议"_s, QpNaviTitleStyle::Text, 0, {QpNaviItemCode::Back}, {QpNaviItemCode::More},
                       [](unsigned, int) { return false; });
}
