#pragma once
#include <QColor>
#include <QUrl>
#include <optional>
#include "QpViewController.h"
#include "QpSystemStyle.h"
#include "QpWeakDelegate.h"

class QpWebView;
class QpButton;
class QpWebBrowserViewController;

// What the in-app browser tells its delegate; every operation is optional.
class QpWebBrowserDelegate {
public:
    virtual ~QpWebBrowserDelegate() = default;
    virtual void webBrowserDidStartLoad(QpWebBrowserViewController* browser, const QUrl& url) {}
    virtual void webBrowserDidFinishLoad(QpWebBrowserViewController* browser, const QUrl& url) {}
    virtual void webBrowserDidFailLoad(QpWebBrowserViewController* browser, const QString& error) {}
};

// The in-app web browser: a screen with the page and a tool bar (back, forward, reload and an
// action button). Only http and https addresses open. While it is shown on a navigation stack, the
// stack's bar is shown, opaque, in the browser's colours (bar tint behind, tint on the back arrow), with
// the page title when asked; when it goes, the bar is given back as the screen below had it.
class QpWebBrowserViewController : public QpViewController {
    Q_OBJECT
public:
    explicit QpWebBrowserViewController(const QUrl& url = {}, QWidget* parent = nullptr);

    QUrl url() const { return m_url; }
    bool loadURL(const QUrl& url);   // false when refused
    // Adds UTF-8 percent escapes to a text address, then loads it.
    bool loadURLString(const QString& address);

    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor& color);
    QColor barTintColor() const { return m_barTint; }
    void setBarTintColor(const QColor& color);
    bool showsActionButton() const { return m_showsAction; }
    void setShowsActionButton(bool shows);
    bool showsPageTitleInNavigationBar() const { return m_showsTitle; }
    void setShowsPageTitleInNavigationBar(bool shows) { m_showsTitle = shows; }
    QpWebBrowserDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QpWebBrowserDelegate* delegate) { m_delegate.set(delegate); }

    QpWebView* webView();
    QWidget* toolBar() const { return m_toolBar; }
    QpButton* actionButton() const { return m_action; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // The stack's bar as the browser found it.
    struct BarState {
        bool hidden = false;
        qreal alpha = 1;
        QColor barTint, tint;
    };
    void applyColors();
    void showBar();
    void restoreBar();
    void updateButtons();
    QUrl m_url;
    QColor m_tint = QpSystemStyle::kText;
    QColor m_barTint = QpSystemStyle::kBrowserBar;
    bool m_showsAction = true;
    bool m_showsTitle = true;
    QpWeakDelegate<QpWebBrowserDelegate> m_delegate;
    std::optional<BarState> m_barBefore;
    QpWebView* m_web = nullptr;
    QWidget* m_toolBar = nullptr;
    QpButton* m_back = nullptr;
    QpButton* m_forward = nullptr;
    QpButton* m_reload = nullptr;
    QpButton* m_action = nullptr;
};
