/*
 * A scroll view of test widgets: an image loaded from the file server with a local placeholder,
 * and buttons stacked below it. viewDidLoad builds the content and adds keyboard avoidance. It
 * also adds a pull-to-refresh header and a load-more footer, each ending its refresh one second
 * after it starts. resizeEvent lays the content out by width. The buttons start a barcode scan or,
 * after half a second, post a merchant-type request and log the reply as compact JSON.
 */
#include "TestMiscViewController.h"
#include "QpPalette.h"
#include "DIYAnimationHeader.h"
#include "QpApiMerchant.h"
#include "QpAutoKeyboard.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpModelMapper.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpRefreshFooter.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpScrollView.h"
#include "QpSetting.h"
#include "QpZbarService.h"
#include <QJsonDocument>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(TestMiscViewController, QpStoryboards::Test);
// The same class is registered a second time under the TestNet scene, so the tab page of that name
// creates it too.
[[maybe_unused]] static const bool qp_registered_TestNet = QpScreenRegistry::registerScreen(
    QpScreens::TestNet.storyboardString(), QpScreens::TestNet.nameString(), []() -> QpViewController* { return new TestMiscViewController; });

TestMiscViewController::TestMiscViewController() = default;
TestMiscViewController::~TestMiscViewController() = default;

QString TestMiscViewController::testImageAddress() { return QpSetting::urlFile() + u"images/ad-2.png"_s; }

// Connects the button to the given member function and keeps it in m_buttons; resizeEvent stacks
// the buttons in this order.
QpButton* TestMiscViewController::addButton(const QString& title, void (TestMiscViewController::*action)()) {
    auto* button = new QpButton(title, m_scroll->contentView());
    button->setTitleColor(QpPalette::kTextOnAccent);
    button->setBackgroundColor(QpPalette::kBrandRed);
    button->setFontSize(15);
    connect(button, &QAbstractButton::clicked, this, action);
    m_buttons.append(button);
    return button;
}

void TestMiscViewController::viewDidLoad() {
    QPalette p = palette();
    p.setColor(QPalette::Window, QpPalette::kPaleGrey);
    setPalette(p);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QpScrollView(this);
    m_scroll->setBackgroundColor(QpPalette::kPaleGrey);
    layout->addWidget(m_scroll);

    m_image = new QpImageView(m_scroll->contentView());
    m_image->setContentMode(QpImageView::ContentMode::AspectFit);
    addButton(u"zbar"_s, &TestMiscViewController::zbarClick);
    addButton(u"login"_s, &TestMiscViewController::btnLogin);
    addButton(u"btn1"_s, &TestMiscViewController::btn1);

    AutoKeyboard(m_scroll);
    auto* header = QpRefreshHeader::headerWithRefreshingBlock<DIYAnimationHeader>({});
    QPointer<DIYAnimationHeader> weakHeader(header);
    // The guarded pointer lets the delayed end do nothing if the header was destroyed in the
    // meantime; the footer below works the same way.
    header->setRefreshingBlock([weakHeader]() {
        qInfo().noquote() << u"2"_s;
        QpDispatch::after(1000, weakHeader, [weakHeader]() {
            if (weakHeader) weakHeader->endRefreshing();
        });
    });
    header->attachTo(m_scroll);
    auto* footer = QpRefreshFooter::footerWithRefreshingBlock({});
    QPointer<QpRefreshFooter> weakFooter(footer);
    footer->setRefreshingBlock([weakFooter]() {
        qInfo().noquote() << u"1"_s;
        QpDispatch::after(1000, weakFooter, [weakFooter]() {
            if (weakFooter) weakFooter->endRefreshing();
        });
    });
    footer->attachTo(m_scroll);
    // The placeholder shows until the image at the address has loaded.
    cacheImageWithURL(m_image, testImageAddress(), QpImages::named(u"img"_s));
}

void TestMiscViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    // As a page of another screen the host's bar stays as it is.
    if (!parentViewController() || qobject_cast<QpNavigationController*>(parentViewController()))
        setNavigationTitle(u"TestNet"_s);
}

void TestMiscViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    // The content follows the width: the picture, then the buttons one under another.
    if (!m_scroll) return;
    const int w = width();
    // For a width of 375, the image is 345 by 172 at (15, 15) and its bottom row is 186. The
    // buttons then start at 206, 262 and 318, and the content is 377 high.
    m_image->setGeometry(15, 15, w - 30, (w - 30) / 2);
    int y = m_image->geometry().bottom() + 20;
    for (QpButton* button : m_buttons) {
        button->setGeometry(15, y, w - 30, 44);
        y += 44 + 12;
    }
    m_scroll->setContentSize(QSizeF(w, y + 3));
}

void TestMiscViewController::zbarClick() {
    // Each click makes a new scanner service; reset deletes the one made by the previous click.
    m_zbar.reset(QpZbarService::initZbarService(this));
    m_zbar->callBack = [](const QString&) {};
    m_zbar->startScan();
}

void TestMiscViewController::btnLogin() {}

void TestMiscViewController::btn1() {
    QpDispatch::after(500, this, []() {
        QpNetworking::instance()->POST(QpApiMerchant::kGetTypeByParentId,
            {{u"isHomePageDisplay"_s, u"false"_s}},
            [](const QpModelRef<QpModelCommonPkg>& answer, const QpError& error, const QpResponse&) {
                // On failure only the error message is logged. Otherwise the reply model is mapped
                // back to JSON and logged on one line.
                if (error) {
                    qInfo().noquote() << u"Error: %1"_s.arg(error.message);
                    return;
                }
                const QJsonObject result = QpModelMapper::toJson(*answer);
                qInfo().noquote() << QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact));
            });
    });
}
