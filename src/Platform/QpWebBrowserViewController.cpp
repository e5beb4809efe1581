/*
 * Builds an in-app browser screen. When its view loads, it creates a web view above a 44-point
 * tool bar of four buttons and wires the buttons to the web view. Load signals from the web view
 * refresh the back and forward buttons and are passed on to the delegate, and title changes can
 * become the screen title. While the screen is shown it takes over the navigation bar's
 * visibility, opacity and colours. It keeps what it found in m_barBefore and gives that back when
 * it disappears.
 */
#include "QpWebBrowserViewController.h"
#include "QpApplication.h"
#include "QpButton.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpWebView.h"
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
enum class Glyph { Back, Forward, Reload, Action };

// Tool-bar glyphs drawn in the tint colour.
QImage glyph(Glyph kind, const QColor& color) {
    // 44 by 44 pixels at ratio 2, so the path coordinates below lie in a 22-point square.
    QImage img(QSize(44, 44), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(2);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    switch (kind) {
    case Glyph::Back:
        path.moveTo(13, 4); path.lineTo(6, 11); path.lineTo(13, 18);
        break;
    case Glyph::Forward:
        path.moveTo(9, 4); path.lineTo(16, 11); path.lineTo(9, 18);
        break;
    case Glyph::Reload:
        // An arc of 300 degrees starting at 60 leaves a gap at the top right. There the two lines
        // drawn straight onto the painter form the arrowhead.
        path.arcMoveTo(QRectF(4, 4, 14, 14), 60);
        path.arcTo(QRectF(4, 4, 14, 14), 60, 300);
        p.drawLine(QPointF(15.5, 3), QPointF(15, 7.5));
        p.drawLine(QPointF(15, 7.5), QPointF(11, 6.5));
        break;
    case Glyph::Action:
        path.moveTo(7, 9); path.lineTo(5, 9); path.lineTo(5, 19); path.lineTo(17, 19); path.lineTo(17, 9); path.lineTo(15, 9);
        path.moveTo(11, 2); path.lineTo(11, 13);
        path.moveTo(8, 5); path.lineTo(11, 2); path.lineTo(14, 5);
        break;
    }
    p.drawPath(path);
    return img;
}
}

QpWebBrowserViewController::QpWebBrowserViewController(const QUrl& url, QWidget* parent)
    : QpViewController(parent), m_url(url) {}

QpWebView* QpWebBrowserViewController::webView() {
    // m_web is null until the view is loaded, so the view is loaded first.
    loadViewIfNeeded();
    return m_web;
}

void QpWebBrowserViewController::viewDidLoad() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_web = new QpWebView(this);
    layout->addWidget(m_web, 1);
    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(u"qpBrowserToolBar"_s);
    m_toolBar->setFixedHeight(44);
    m_toolBar->setAutoFillBackground(true);
    auto* bar = new QHBoxLayout(m_toolBar);
    bar->setContentsMargins(8, 0, 8, 0);
    // Each button is 44 points square and added to the bar in call order, so the calls and
    // spacings below set the layout: back and forward at the left, reload and action at the right.
    auto make = [this, bar]() {
        auto* b = new QpButton(m_toolBar);
        b->setFixedSize(44, 44);
        bar->addWidget(b);
        return b;
    };
    m_back = make();
    bar->addSpacing(16);
    m_forward = make();
    bar->addStretch(1);
    m_reload = make();
    bar->addSpacing(16);
    m_action = make();
    layout->addWidget(m_toolBar);
    connect(m_back, &QAbstractButton::clicked, m_web, &QpWebView::goBack);
    connect(m_forward, &QAbstractButton::clicked, m_web, &QpWebView::goForward);
    // While a page is still loading, the reload button stops it instead of reloading.
    connect(m_reload, &QAbstractButton::clicked, this, [this]() {
        if (m_web->isLoading()) m_web->stopLoading();
        else m_web->reload();
    });
    connect(m_action, &QAbstractButton::clicked, this, [this]() {
        // Only http and https addresses with a host reach QpApplication::openURL; any other
        // address is ignored.
        if (QpWebView::isLoadableURL(m_web->url())) QpApplication::openURL(m_web->url());
    });
    connect(m_web, &QpWebView::loadStarted, this, [this]() {
        updateButtons();
        if (auto* d = delegate()) d->webBrowserDidStartLoad(this, m_web->url());
    });
    connect(m_web, &QpWebView::loadFinished, this, [this](bool ok) {
        updateButtons();
        if (auto* d = delegate()) {
            if (ok) d->webBrowserDidFinishLoad(this, m_web->url());
            else d->webBrowserDidFailLoad(this, u"load failed"_s);
        }
    });
    connect(m_web, &QpWebView::titleChanged, this, [this](const QString& title) {
        if (m_showsTitle) setTitle(title);
    });
    m_action->setVisible(m_showsAction);
    applyColors();
    updateButtons();
    // Before this point loadURL only records the address, so its load starts here.
    if (m_url.isValid()) loadURL(m_url);
}

void QpWebBrowserViewController::viewWillAppear(bool animated) {
    QpViewController::viewWillAppear(animated);
    showBar();
}

void QpWebBrowserViewController::viewWillDisappear(bool animated) {
    QpViewController::viewWillDisappear(animated);
    restoreBar();
}

// The screen below may have hidden the bar or made it see-through; the browser's title and back arrow
// live there, so it shows the bar in its own colours and keeps what it found for its way out.
void QpWebBrowserViewController::showBar() {
    QpNavigationController* nav = navigationController();
    if (!nav) return;
    QpNavigationBar* bar = nav->navigationBar();
    // Taken only on the first showing since the last restore, so a second appearance does not
    // record the browser's own colours as the state to give back.
    if (!m_barBefore)
        m_barBefore = BarState{nav->isNavigationBarHidden(), nav->navigationBarAlpha(), bar->barTintColor(), bar->tintColor()};
    nav->setNavigationBarHidden(false, false);
    nav->setNavigationBarAlpha(1);
    bar->setBarTintColor(m_barTint);
    bar->setTintColor(m_tint);
}

void QpWebBrowserViewController::restoreBar() {
    // The saved state is cleared before anything else, so even without a navigation controller it
    // is dropped, and the next showBar records afresh.
    const std::optional<BarState> before = std::exchange(m_barBefore, std::nullopt);
    QpNavigationController* nav = navigationController();
    if (!before || !nav) return;
    QpNavigationBar* bar = nav->navigationBar();
    bar->setBarTintColor(before->barTint);
    bar->setTintColor(before->tint);
    nav->setNavigationBarAlpha(before->alpha);
    nav->setNavigationBarHidden(before->hidden, false);
}

bool QpWebBrowserViewController::loadURL(const QUrl& url) {
    m_url = url;
    // Before the view exists the address is only stored and checked; viewDidLoad loads it.
    if (!isViewLoaded()) return QpWebView::isLoadableURL(url);
    return m_web->loadRequest(url);
}

bool QpWebBrowserViewController::loadURLString(const QString& address) {
    return loadURL(QUrl(address.trimmed(), QUrl::TolerantMode));
}

void QpWebBrowserViewController::setTintColor(const QColor& color) {
    m_tint = color;
    applyColors();
}

void QpWebBrowserViewController::setBarTintColor(const QColor& color) {
    m_barTint = color;
    applyColors();
}

void QpWebBrowserViewController::setShowsActionButton(bool shows) {
    m_showsAction = shows;
    if (m_action) m_action->setVisible(shows);
}

void QpWebBrowserViewController::applyColors() {
    // The navigation bar is recoloured only while the browser holds it, between showBar and
    // restoreBar.
    if (m_barBefore)
        if (QpNavigationController* nav = navigationController()) {
            nav->navigationBar()->setBarTintColor(m_barTint);
            nav->navigationBar()->setTintColor(m_tint);
        }
    // Before the view is loaded there is no tool bar; viewDidLoad calls this again.
    if (!m_toolBar) return;
    QPalette p = m_toolBar->palette();
    p.setColor(QPalette::Window, m_barTint);
    m_toolBar->setPalette(p);
    m_back->setImage(glyph(Glyph::Back, m_tint));
    m_forward->setImage(glyph(Glyph::Forward, m_tint));
    m_reload->setImage(glyph(Glyph::Reload, m_tint));
    m_action->setImage(glyph(Glyph::Action, m_tint));
    QColor dim = m_tint;
    // Only back and forward get a 30% alpha image for their disabled state, because updateButtons
    // disables only those two.
    dim.setAlphaF(0.3);
    m_back->setImage(glyph(Glyph::Back, dim), QpButton::Disabled);
    m_forward->setImage(glyph(Glyph::Forward, dim), QpButton::Disabled);
}

void QpWebBrowserViewController::updateButtons() {
    if (!m_web) return;
    // Without a web engine both read false, so both buttons stay disabled.
    m_back->setEnabled(m_web->canGoBack());
    m_forward->setEnabled(m_web->canGoForward());
}
