/*
 * Shows the first-run introduction as a dimmed layer covering its parent: a white page with a red
 * headline, four wrapped lines and a close button at the bottom.
 * MainPageViewController::showIntroduce parents it to the window. resizeEvent keeps the page
 * centred, and closeClick removes and frees the whole layer.
 */
#include "MainPageIntroduceViewController.h"
#include "QpButton.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(MainPageIntroduceViewController, QpStoryboards::Introduce);

MainPageIntroduceViewController::MainPageIntroduceViewController() { setObjectName(QpScreens::MainPageIntroduce.nameString()); }

void MainPageIntroduceViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    // The controller itself is the dim backdrop; only m_page is painted white.
    QpPalette::fillBackground(this, QpPalette::kDim);
    m_page = new QWidget(this);
    QpPalette::fillBackground(m_page, QpPalette::kWhite);
    auto* layout = new QVBoxLayout(m_page);
    layout->setContentsMargins(QpPalette::kMarginWide, QpPalette::kMarginWide, QpPalette::kMarginWide, QpPalette::kMarginWide);
    layout->setSpacing(QpPalette::kHudMargin);
    auto* headline = new QpLabel(u"欢迎来到首页"_s, m_page);
    headline->setFontSize(QpPalette::kFontPicker, true);
    headline->setTextColor(QpPalette::kBrandRed);
    headline->setTextAlignment(Qt::AlignCenter);
    const QStringList lines{u"左上角切换城市"_s, u"顶部搜索商品、门店和商户"_s,
                            u"右上角查看消息"_s, u"功能菜单直达常用服务"_s};
    layout->addWidget(headline);
    for (const QString& text : lines) {
        auto* line = new QpLabel(text, m_page);
        line->setFontSize(QpPalette::kFontBody);
        line->setTextColor(QpPalette::kTextDark);
        line->setWordWrap(true);
        line->setTextAlignment(Qt::AlignCenter);
        layout->addWidget(line);
    }
    m_close = new QpButton(u"我知道了"_s, m_page);
    m_close->setObjectName(u"qpIntroduceClose"_s);
    m_close->setTitleColor(QpPalette::kTextOnAccent);
    m_close->setBackgroundColor(QpPalette::kBrandRed);
    m_close->setFixedHeight(QpPalette::kButtonRowHeight);
    connect(m_close, &QpButton::clicked, this, [this] { closeClick(); });
    // The stretch before the button keeps the button at the page's bottom edge.
    layout->addStretch();
    layout->addWidget(m_close);
}

void MainPageIntroduceViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has created the page.
    if (!m_page) return;
    // The page width is the width minus four wide margins on each side together. For example, with
    // a width of 400 and a margin of 20, w = 400 − 160 = 240.
    const int w = width() - 2 * QpPalette::kMarginWide * 2;
    // The height is the smaller of the height minus four margins and w plus three margins. In the
    // example above with a height of 800, h = min(720, 300) = 300.
    const int h = qMin(height() - 4 * QpPalette::kMarginWide, w + QpPalette::kMarginWide * 3);
    m_page->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

// Hides the layer, detaches it from the window so it vanishes at once, and defers deletion until
// control returns to the event loop, since the call comes from its own button's click.
void MainPageIntroduceViewController::closeClick() { hide(); setParent(nullptr); deleteLater(); }
