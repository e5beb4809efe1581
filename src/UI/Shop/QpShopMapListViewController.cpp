/*
 * Shows a list of stores on one map with a location bar beneath it. The map and the bar are built
 * once when the view loads, and resizeEvent places the map above the bar. actionLoaction asks the
 * map service for one fix and spins the given view until it answers. It then writes the new
 * address into the bar and stops the spin. The button passes its spinner; the first load passes
 * none.
 */
#include "QpShopMapListViewController.h"
#include "QpAnnotation.h"
#include "QpButton.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpMapService.h"
#include "QpMapView.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpShopMapCoordinate.h"
#include "QpTransformView.h"
#include <QPointer>
#include <QResizeEvent>
#include <cmath>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpShopMapListViewController, QpStoryboards::Shop);

namespace {
constexpr double kZoom = 15;
constexpr int kButtonSide = 36;
constexpr qint64 kTurnMs = 900;
}

QpShopMapListViewController::QpShopMapListViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::ShopMapList.nameString());
}

void QpShopMapListViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_map = new QpMapView(this);
    m_map->setObjectName(u"ibMap"_s);
    m_map->setDelegate(this);
    m_map->setZoomLevel(kZoom);
    // Each entry adds a pin and re-centres the map, so the map ends centred on the last entry. An
    // empty list adds no pin and keeps the map's own centre.
    for (const QVariant& entry : m_list) {
        const QpLocationCoordinate coordinate = QpShopMapCoordinate::read(entry);
        m_map->setCenterCoordinate(coordinate);
        auto annotation = std::make_shared<QpPointAnnotation>();
        annotation->setCoordinate(coordinate);
        m_map->addAnnotation(annotation);
        m_map->setCenterCoordinate(coordinate);
    }

    m_bar = new QWidget(this);
    m_bar->setObjectName(u"locationBar"_s);
    QpPalette::fillBackground(m_bar, QpPalette::kWhite);
    QpPalette::addHairlines(m_bar, true, false);
    m_locName = new QpLabel(m_bar);
    m_locName->setObjectName(u"ibLocName"_s);
    m_locName->setFontSize(QpPalette::kFontBody);
    m_locName->setTextColor(QpPalette::kTextDark);
    m_relocate = new QpButton(m_bar);
    m_relocate->setObjectName(u"relocateButton"_s);
    m_spinner = new QpTransformView(m_relocate);
    m_spinner->setObjectName(u"relocateSpinner"_s);
    m_spinner->setImage(QpImages::named(u"ic_relocate"_s));
    // Clicks pass through the icon to the button underneath, which starts a new fix.
    m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_relocate, &QpButton::clicked, this, [this] { actionLoaction(m_spinner); });

    // The last known address shows at once, before the fresh fix answers.
    m_locName->setText(QpMapService::instance()->address());
    actionLoaction(nullptr);   // a first fix refreshes the address; no button spins for it
}

void QpShopMapListViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(u"门店地图"_s);
}

QpAnnotationView* QpShopMapListViewController::viewForAnnotation(QpMapView* mapView,
                                                                 const std::shared_ptr<QpAnnotation>& annotation) {
    return QpShopMapCoordinate::pinView(mapView, annotation);
}

void QpShopMapListViewController::actionLoaction(QpTransformView* spinner) {
    // One turn of 2π every 900 ms, linear and repeated without end, so the icon spins steadily
    // until the callback removes it.
    QpBasicAnimation turn;
    turn.keyPath = u"transform.rotation.z"_s;
    turn.toValue = 2 * M_PI;
    turn.durationMs = kTurnMs;
    turn.autoreverses = false;
    turn.repeatCount = QpBasicAnimation::kForever;
    turn.timing = QpBasicAnimation::Timing::Linear;
    if (spinner) spinner->addAnimation(turn, u"rotationAnimation"_s);
    // The fix may answer after the screen or its spinner is gone; the guarded pointers turn those
    // updates into no-ops.
    QPointer<QpShopMapListViewController> self(this);
    QPointer<QpTransformView> turning(spinner);
    QpMapService::instance()->startOnceLocationWithBlock(
        [self, turning](const QString&, const QString&, const QpLocationCoordinate&) {
            if (self) self->m_locName->setText(QpMapService::instance()->address());
            // Removing every animation key stops the spin whatever key it was added under.
            if (turning)
                for (const QString& key : turning->animationKeys()) turning->removeAnimation(key);
        });
}

void QpShopMapListViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    if (!m_map) return;
    const int w = width();
    // m is twice the margin. The button sits m from the right edge, (48 − 36) / 2 = 6 below the
    // bar's top. The label takes the width left of the button, less one more margin.
    const int m = QpPalette::kMargin * 2;
    m_map->setGeometry(0, 0, w, height() - kBarHeight);
    m_bar->setGeometry(0, height() - kBarHeight, w, kBarHeight);
    m_locName->setGeometry(m, 0, w - 2 * m - kButtonSide - QpPalette::kMargin, kBarHeight);
    m_relocate->setGeometry(w - m - kButtonSide, (kBarHeight - kButtonSide) / 2, kButtonSide, kButtonSide);
    // The icon is inset 6 on each side of the 36-square button, so it is 24 square.
    m_spinner->setGeometry(m_relocate->rect().adjusted(6, 6, -6, -6));
}
