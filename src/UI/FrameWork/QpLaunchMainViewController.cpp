#include "QpLaunchMainViewController.h"
#include "AppDelegate.h"
#include "QpSession.h"
#include "QpLog.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpSetting.h"
#include "QpUserDefaults.h"
#include "QpUtility.h"
#include "QpWindow.h"
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

using namespace Qt::StringLiterals;

const QString QpLaunchMainViewController::kUserGuildKey = u"user_guild"_s;

namespace {
// The launch picture: the brand mark and name, drawn in the accent colour.
QPixmap launchPicture(int width, qreal dpr) {
    const int height = width * 5 / 9;
    QPixmap pm(QSize(width, height) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(QpPalette::kClear);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal mark = height * 0.55;
    const QRectF box((width - mark) / 2, 0, mark, mark);
    p.setPen(Qt::NoPen);
    p.setBrush(QpPalette::kBrandRed);
    p.drawRoundedRect(box, mark * 0.22, mark * 0.22);
    p.setPen(QPen(QpPalette::kWhite, mark * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(box.adjusted(mark * 0.24, mark * 0.24, -mark * 0.24, -mark * 0.24));
    p.drawLine(box.center() + QPointF(mark * 0.12, mark * 0.12), box.bottomRight() - QPointF(mark * 0.2, mark * 0.2));
    QFont f = QpPalette::applicationFont();
    f.setPixelSize(int(height * 0.16));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QpPalette::kTextDark);
    p.drawText(QRectF(0, mark + height * 0.08, width, height * 0.25), Qt::AlignCenter, u"岚禾悦享"_s);
    f.setPixelSize(int(height * 0.08));
    f.setBold(false);
    p.setFont(f);
    p.setPen(QpPalette::kTextGrey);
    p.drawText(QRectF(0, mark + height * 0.3, width, height * 0.15), Qt::AlignCenter, u"员工福利 · 生活消费 · 扫码支付"_s);
    return pm;
}
}  // namespace

void QpLaunchMainViewController::viewDidLoad() {
    m_image = new QLabel(this);
    m_image->setObjectName(u"qpLaunchImage"_s);
    m_image->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The picture is drawn once the view has its real size (resizeEvent).
    appMainEntry();
}

void QpLaunchMainViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(nullptr);
}

QMargins QpLaunchMainViewController::imageConstraints(const QSize& view) {
    const int side = qRound(view.width() * 84.0 / 750.0);
    return QMargins(side, qRound(view.height() * 360.0 / 1334.0), side, 0);
}

void QpLaunchMainViewController::layoutImage() {
    if (!m_image) return;
    const QMargins m = imageConstraints(size());
    const int w = qMax(0, width() - m.left() - m.right());
    m_image->setGeometry(m.left(), m.top(), w, w * 5 / 9);
    if (w > 0) m_image->setPixmap(launchPicture(w, devicePixelRatioF()));
}

void QpLaunchMainViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    layoutImage();
}

void QpLaunchMainViewController::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QpPalette::kWhite);
}

void QpLaunchMainViewController::appMainEntry() {
    // The launch goes on whatever the checks report; the update alert may stay over what follows.
    QPointer<QpLaunchMainViewController> self(this);
    AppDelegate::sharedDelegate()->checkUpdateAndService(true, [self](bool) {
        if (!self) return;
        if (self->checkGuildLine()) self->toToGuildLine();
        else self->goToMainFrame();
    });
}

// Guide versions compare by their numbers ("10" is above "9"), part by part for dotted versions;
// a recorded version that is missing or lower asks for the guide.
bool QpLaunchMainViewController::guideIsDue(const QString& recorded, const QString& current) {
    if (recorded.isEmpty()) return true;
    const QStringList a = recorded.split(QLatin1Char('.'));
    const QStringList b = current.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const QString x = a.value(i, u"0"_s);
        const QString y = b.value(i, u"0"_s);
        bool xNumber = false, yNumber = false;
        const qulonglong xn = x.toULongLong(&xNumber);
        const qulonglong yn = y.toULongLong(&yNumber);
        const int order = (xNumber && yNumber) ? (xn < yn ? -1 : xn > yn ? 1 : 0) : x.compare(y);
        if (order != 0) return order < 0;
    }
    return false;
}

bool QpLaunchMainViewController::checkGuildLine() {
    auto& defaults = QpUserDefaults::standard();
    const QString recorded = defaults.stringForKey(kUserGuildKey);
    const QString current = QpSetting::versionOfUserGuild();
    const bool due = guideIsDue(recorded, current);
    defaults.setObject(current.isNull() ? QVariant() : QVariant(current), kUserGuildKey);
    return due;
}

void QpLaunchMainViewController::toToGuildLine() {
    const auto* guide = QpPushScreenAs<QpLaunchGuildLineViewController>(
        navigationController(), QpScreens::GuideLine, [this](QpLaunchGuildLineViewController& page) { page.setDelegate(this); },
        {}, false);
    if (!guide) goToMainFrame();
}

namespace {
// Logs "main frame painted" on the turn of the event loop after the first paint of the root frame or
// of any widget in it (a frame covered by its opaque children gets no paint of its own), where
// start-up measurements stop their clock. Watches the application's events only until then.
class QpFirstPaintLog : public QObject {
public:
    explicit QpFirstPaintLog(QWidget* frame) : QObject(frame), m_frame(frame) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            (watched == m_frame || m_frame->isAncestorOf(static_cast<QWidget*>(watched)))) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QpLog::info(u"main frame painted"_s);
                deleteLater();
            });
        }
        return false;
    }

private:
    QWidget* m_frame;
};
}  // namespace

void QpLaunchMainViewController::goToMainFrame() {
    AppDelegate* app = AppDelegate::sharedDelegate();
    app->session()->requestSysCache();
    QpViewController* frame = QpMakeScreen(QpScreens::FrameWork);
    QpWindow* window = app->shownWindow();
    if (!frame || !window) {
        delete frame;
        return;
    }
    QpLog::info(u"main frame shown"_s);
    new QpFirstPaintLog(frame);
    // The launch page leaves with the old root; nothing may run on it after this line.
    window->setRootViewController(frame);
}
