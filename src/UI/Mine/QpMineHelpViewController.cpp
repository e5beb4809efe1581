/*
 * Shows the help address from the settings in a web view that fills the screen, with a "我的" button
 * in the navigation bar that pops back. helpUrl escapes the address. viewDidLoad builds the web
 * view and the hidden button. viewWillAppear places the button beside the back item and shows it.
 */
#include "QpMineHelpViewController.h"
#include "QpButton.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSetting.h"
#include "QpWebView.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpMineHelpViewController, QpStoryboards::Mine);

namespace {
constexpr int kMineWidth = 50;
constexpr int kMineHeight = 30;
}

QpMineHelpViewController::QpMineHelpViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::MineHelp.nameString());
}

QUrl QpMineHelpViewController::helpUrl() {
    const QString address = QpSetting::urlHelp();
    if (address.isEmpty()) return {};
    // Characters outside the unreserved set and the listed delimiters are percent-encoded as
    // UTF-8, so a space becomes %20 while ? and & stay and the query keeps its structure.
    // StrictMode turns a still malformed result into an invalid URL, which viewDidLoad skips.
    return QUrl::fromEncoded(QUrl::toPercentEncoding(address, "!#$&'()*+,/:;=?@[]~"), QUrl::StrictMode);
}

void QpMineHelpViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_webView = new QpWebView(this);
    m_webView->setObjectName(u"ibWebView"_s);
    layout->addWidget(m_webView);
    const QUrl url = helpUrl();
    if (url.isValid() && !url.isEmpty()) m_webView->loadRequest(url);   // an empty or bad address loads nothing

    m_mine = new QpButton(u"我的"_s, this);
    m_mine->setObjectName(u"mineButton"_s);
    m_mine->setFixedSize(kMineWidth, kMineHeight);
    m_mine->setFontSize(QpPalette::kFontBody);
    m_mine->setTitleColor(QpPalette::kTextDark);
    // Kept hidden until viewWillAppear has put it into the navigation bar, so it never shows at
    // its bare position in the view.
    m_mine->hide();
    connect(m_mine, &QpButton::clicked, this, [this] {
        if (QpNavigationController* nav = navigationController()) nav->popViewController(true);
    });
}

void QpMineHelpViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNaviMoreItems({QpNaviMoreCode::Home});
    setNavigationTitle(QpNaviTitle(u"帮助中心"_s), QpNaviTitleStyle::Text, QpNaviBackItem(0),
                       {QpNaviItemCode::Back, QpNaviItem(m_mine)}, {QpNaviItemCode::More},
                       [](unsigned, int) { return false; });
    m_mine->show();
}
