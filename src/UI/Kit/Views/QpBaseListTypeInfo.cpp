/*
 * Builds, finds and removes a tagged placeholder overlay over a view. Each lookup goes through the
 * view's direct widget children and searches their subtrees for the tag, so clearing finds the
 * overlay made earlier. Adding clears first, then stacks a picture, a message and a button down
 * the overlay's centre. It wires the tap closure to the button and, for type 0, also to a
 * full-size button on top.
 */
#include "QpBaseListTypeInfo.h"
#include "QpBorderIBnspectable.h"
#include "QpButton.h"
#include "QpButtonBlock.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include "QpViewTag.h"

using namespace Qt::StringLiterals;

namespace {

QWidget* findOverlay(QWidget* view) {
    if (!view) return nullptr;
    for (QObject* child : view->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            if (QWidget* found = QpViewTag::viewWithTag(w, QpBaseListTypeInfo::kTag)) return found;
    return nullptr;
}

// Each part at its natural size, centred across the overlay.
void place(QWidget* part, int width, int top) {
    // Integer centring: a 100-wide part on a 375-wide overlay goes to x 137.
    const QSize s = part->sizeHint();
    part->setGeometry((width - s.width()) / 2, top, s.width(), s.height());
}
}  // namespace

QWidget* QpBaseListTypeInfo::listTypeView(QWidget* view) { return findOverlay(view); }

void QpBaseListTypeInfo::clearListTypeView(QWidget* view) {
    if (QWidget* overlay = findOverlay(view)) {
        overlay->hide();
        // Unparented at once so a lookup straight after no longer finds it; deletion waits for the
        // event loop.
        overlay->setParent(nullptr);
        overlay->deleteLater();
    }
}

QWidget* QpBaseListTypeInfo::addListTypeView(QWidget* view, unsigned type, const QString& image, const QString& msg,
                                             const QString& buttonTitle, std::function<void()> click) {
    clearListTypeView(view);
    if (!view) return nullptr;

    auto* overlay = new QWidget(view);
    overlay->setObjectName(u"qpListTypeView"_s);
    QpViewTag::setTag(overlay, kTag);
    overlay->setGeometry(view->rect());
    overlay->setAttribute(Qt::WA_StyledBackground, true);
    QpPalette::fillBackground(overlay, QpPalette::kPageGrey);

    auto* imageView = new QpImageView(QpImages::named(image), overlay);
    imageView->setObjectName(u"qpListTypeImage"_s);
    auto* label = new QpLabel(msg, overlay);
    label->setObjectName(u"qpListTypeMessage"_s);
    label->setFontSize(QpPalette::kFontTitle);
    label->setTextColor(QpPalette::kTextGrey);
    auto* button = new QpButton(overlay);
    button->setObjectName(u"qpListTypeButton"_s);
    button->setTitleColor(QpPalette::kBrandRed);
    button->setTitle(u"  %1  "_s.arg(buttonTitle));
    button->setFontSize(QpPalette::kFontCaption);
    button->setHidden(buttonTitle.isEmpty());
    // The closure is shared by the button and, for type 0, the whole overlay.
    auto shared = std::make_shared<std::function<void()>>(std::move(click));
    // Both connections hold this one closure, which checks for an empty click before calling.
    auto run = [shared] {
        if (*shared) (*shared)();
    };
    handleControlEvent(button, QpControlEvent::TouchUpInside, run);

    const int width = overlay->width();
    place(imageView, width, 80);
    // bottom() + 1 is the first row below the image, so each part starts 20 pixels under the one
    // above; the image's own top is 80.
    place(label, width, imageView->geometry().bottom() + 1 + 20);
    place(button, width, label->geometry().bottom() + 1 + 20);
    // Room around the title, as a system button has.
    button->setGeometry(button->geometry().adjusted(0, -3, 0, 3));

    if (type == 0) {
        button->setTitleColor(QpPalette::kSystemRed);
        auto* whole = new QpButton(overlay);
        whole->setObjectName(u"qpListTypeWholeButton"_s);
        // Covers the overlay and is raised above the other parts, so a tap anywhere runs the
        // closure.
        whole->setGeometry(overlay->rect());
        handleControlEvent(whole, QpControlEvent::TouchUpInside, run);
        whole->raise();
    } else if (type == 1) {
        setBorderColor(button, QpPalette::kBrandRed);
        setBorderWidth(button, 1);
        setCornerRadius(button, qint64(QpPalette::kRadius));
    }

    overlay->show();
    overlay->raise();
    return overlay;
}
