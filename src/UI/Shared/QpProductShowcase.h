#pragma once
#include "QpModelList.h"
#include "QpModelProductImageItem.h"

#include <QWidget>

class AdView;
class QpLabel;
class QpWebView;

// What a product page and a product-voucher page show of a product alike: the picture carousel and the
// product's detail web page.
namespace QpProductShowcase {
// The carousel of the product's pictures, 0.75 of the screen width high, made in `host`: the address of
// every picture that has one, in order, or the placeholder "ic_default_mid_image" alone; a tap does nothing.
AdView* carousel(QWidget* host, const QpModelList<QpModelProductImageItem>& images);
}  // namespace QpProductShowcase

// The product's detail web page under its caption, as high as the loaded content.
class QpProductWebSection : public QWidget {
    Q_OBJECT
public:
    explicit QpProductWebSection(QWidget* parent = nullptr);
    // Loads the page; false (nothing loads) for a blank address or one the web view refuses (only http
    // and https pages load), and the caller folds the section away.
    bool load(const QString& url);
    QpWebView* webView() const { return m_webView; }

private:
    QpWebView* m_webView = nullptr;
};
