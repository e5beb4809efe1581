/*
 * Shared product display. carousel builds an AdView from a product's picture addresses.
 * QpProductWebSection stacks a caption over a web view whose height follows the size of the loaded
 * content.
 */
#include "QpProductShowcase.h"
#include "AdView.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include "QpScreen.h"
#include "QpUtility.h"
#include "QpWebView.h"

#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString kPlaceholder = u"ic_default_mid_image"_s;
constexpr int kCaptionHeight = 44;
}  // namespace

AdView* QpProductShowcase::carousel(QWidget* host, const QpModelList<QpModelProductImageItem>& images) {
    QStringList urls;
    for (const auto& image : images)
        if (!QpIsBlank(image.url.toString())) urls << image.url.toString();
    // With no usable address, the placeholder's name becomes the single entry, so the carousel is
    // never empty.
    if (urls.isEmpty()) urls << kPlaceholder;
    const int w = QpScreen::width();
    // For example, a screen width of 375 gives a 375 by 281 carousel, since 281.25 is truncated.
    AdView* view = AdView::adScrollViewWithFrame(QRect(0, 0, w, int(w * 0.75)), urls, kPlaceholder, 2, host);
    view->setObjectName(u"scroller"_s);
    // An empty callback makes a tap do nothing.
    view->setCallBack({});
    view->show();
    return view;
}

QpProductWebSection::QpProductWebSection(QWidget* parent) : QWidget(parent) {
    setObjectName(u"productDetailWebViews"_s);
    QpPalette::fillBackground(this, QpPalette::kWhite);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* caption = QpLabel::styled(this, u"webCaption"_s, QpPalette::kFontBody, QpPalette::kTextGrey);
    caption->setText(u"  商品详情"_s);
    caption->setFixedHeight(kCaptionHeight);
    column->addWidget(caption);
    m_webView = new QpWebView(this);
    m_webView->setObjectName(u"webView"_s);
    // The web view starts 1 high, so the section is little more than its caption until the content
    // reports a size; after that the height follows the content, never below 1.
    m_webView->setFixedHeight(1);
    column->addWidget(m_webView);
    connect(m_webView, &QpWebView::contentSizeChanged, this,
            [this](const QSize& size) { m_webView->setFixedHeight(qMax(1, size.height())); });
}

bool QpProductWebSection::load(const QString& url) {
    // A blank address returns false without the web view being asked.
    return !QpIsBlank(url) && m_webView->loadRequest(QUrl(url, QUrl::TolerantMode));
}
