/*
 * Implements the pop-up functions. popType wraps a view in a frame, a scroll view over the parent
 * or over the whole window, that holds one container. It then places the view according to the
 * type and records the frame and the view's previous parent in a PopState object that is a child
 * of the view. popClose is the one way out: it takes the frame from that state, returns the view
 * hidden to its recorded parent and deletes the frame later. Taps on the clear layers and on the
 * dialog buttons all lead to popClose, and the buttons first ask the close block kept in the same
 * state. The frame is also removed when the view, its recorded parent or (for window-wide pop-ups)
 * the parent is destroyed, or when that parent is hidden.
 */
#include "QpPop.h"
#include "QpAnimation.h"
#include "QpAutoKeyboard.h"
#include "QpBorderIBnspectable.h"
#include "QpButton.h"
#include "QpKeyboard.h"
#include "QpLabel.h"
#include "QpLayoutConstraint.h"
#include "QpPalette.h"
#include "QpScrollView.h"
#include "QpViewTag.h"
#include "QpWindow.h"
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QEvent>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

using A = QpLayoutAttribute;
using C = QpLayoutConstraint;

// The dialog's box: its ground drawn with smooth rounded corners, like the alert's.
class DialogBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QpPalette::kDialogGrey);
        p.drawRoundedRect(QRectF(rect()), QpPalette::kRadius, QpPalette::kRadius);
    }
};

// A dialog button: a rounded ground (and outline, when given) drawn smoothly under its title.
class DialogButton : public QpButton {
public:
    DialogButton(const QString& title, const QColor& ground, const QColor& outline, QWidget* parent)
        : QpButton(title, parent), m_ground(ground), m_outline(outline) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(m_outline.isValid() ? QPen(m_outline, 1) : QPen(Qt::NoPen));
            // darker(110) dims the ground by a factor of 1.1 while the button is held down.
            p.setBrush(isDown() ? m_ground.darker(110) : m_ground);
            // The half-pixel inset keeps the 1-pixel outline wholly inside the widget instead of
            // clipped at its edges.
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), QpPalette::kRadius, QpPalette::kRadius);
        }
        QpButton::paintEvent(event);
    }

private:
    QColor m_ground;
    QColor m_outline;
};

constexpr const char* kPopStateName = "qpPopState";

// What the pop-up keeps on the presented view: the frame shown now, the close block, and the
// view's own parent, where it goes back (hidden) when the frame is removed.
class PopState : public QObject {
public:
    // The state is found again by this object name among the view's direct children, and as a
    // child it is deleted together with the view.
    explicit PopState(QWidget* view) : QObject(view) { setObjectName(QLatin1String(kPopStateName)); }
    QPointer<QWidget> frame;
    QpPopCloseBlock block;
    QPointer<QWidget> home;
};

// Returns the view's state and creates one only when create is true. It gives null for a null
// view, or when there is no state and create is false.
PopState* stateOf(QWidget* view, bool create) {
    if (!view) return nullptr;
    auto* st = static_cast<PopState*>(view->findChild<QObject*>(QLatin1String(kPopStateName), Qt::FindDirectChildrenOnly));
    if (!st && create) st = new PopState(view);
    return st;
}

// The height a view has by itself: its size hint within its limits, else its current height.
qreal ownHeight(QWidget* view) {
    QSize hint = view->sizeHint();
    // QSize::isValid needs both dimensions to be non-negative; otherwise the current height is
    // used. Example: a hint of 320x200 with a minimum height of 240 gives 240.
    if (!hint.isValid()) return view->height();
    hint = hint.expandedTo(view->minimumSize()).boundedTo(view->maximumSize());
    return hint.height();
}

// Pins the view's sides to the container with the insets, then animates its bottom constraint from
// start down to -edges.bottom. Start equals the panel's height, so the panel begins just below the
// edge. Example: heightType 1, height 0.4 and a parent 800 high give a 320-high panel whose bottom
// moves from +320 to -edges.bottom. Other height types set no height, and the panel keeps its own
// height.
void showBottomPanel(QWidget* view, QWidget* frame, QWidget* container, QWidget* parent, qint64 heightType,
                     qreal height, const QpEdgeInsets& edges) {
    QpPalette::fillBackground(frame, QpPalette::kDim);
    view->setParent(container);
    view->show();
    view->raise();
    C::make(view, A::Leading, container, A::Leading, 1, edges.left);
    C::make(view, A::Trailing, container, A::Trailing, 1, -edges.right);
    qreal start = 0;   // the panel starts just below the bottom edge
    if (heightType == 0) {
        start = height;
        C::make(view, A::Height, height);
    } else if (heightType == 1) {
        start = parent->height() * height;
        C::make(view, A::Height, start);
    } else {
        start = ownHeight(view);
    }
    const C::Ptr bottom = C::make(view, A::Bottom, container, A::Bottom, 1, start);
    // Lays the view out once at the start position, so the first animated frame begins off-screen
    // rather than from the view's old place.
    C::layoutIfNeeded(container);
    const qreal end = -edges.bottom;
    // The container is held weakly because closing may delete the frame while the animation still
    // runs.
    QPointer<QWidget> box(container);
    QpAnimation::animate(QpAnimation::kDefaultDurationMs, container, [bottom, start, end, box](qreal t) {
        if (!box) return;
        bottom->setConstant(start + (end - start) * t);
        C::layoutIfNeeded(box);
    });
}

void showDialog(QWidget* view, QWidget* frame, QWidget* container, QWidget* parent, qint64 widthType, qreal width,
                qint64 heightType, qreal height, const QpEdgeInsets& edges, const QVariant& data) {
    QpPalette::fillBackground(frame, QpPalette::kDim);
    auto* box = new DialogBox(container);
    box->setObjectName(u"qpPopDialog"_s);

    auto* title = new QpLabel(box);
    title->setObjectName(u"qpPopTitle"_s);
    const QString text = data.toString();
    // A title that is empty or only whitespace becomes empty text. Any other title is kept exactly
    // as given, untrimmed.
    title->setText(text.trimmed().isEmpty() ? QString() : text);
    title->setFontSize(QpPalette::kFontTitle);
    title->setTextColor(QpPalette::kTextDark);
    title->setTextAlignment(Qt::AlignCenter);
    C::make(title, A::Leading, box, A::Leading);
    C::make(title, A::Trailing, box, A::Trailing);
    C::make(title, A::Top, box, A::Top, 1, 4);

    // Only the holder's top and bottom borders show: its sides lie just outside the box.
    auto* holder = new QWidget(box);
    holder->setObjectName(u"qpPopContent"_s);
    setBorderColor(holder, QpPalette::kBorderGrey);
    setBorderWidth(holder, 1);
    C::make(holder, A::Leading, box, A::Leading, 1, -1);
    C::make(holder, A::Trailing, box, A::Trailing, 1, 1);
    C::make(holder, A::Top, title, A::Bottom, 1, 4);
    view->setParent(holder);
    view->show();
    // The view fills the holder within these insets, so the holder's height follows the view's.
    C::edges(view, holder, QpEdgeInsets(4, 8, 4, 8));

    auto* row = new QWidget(box);
    row->setObjectName(u"qpPopButtons"_s);
    C::make(row, A::Leading, box, A::Leading);
    C::make(row, A::Trailing, box, A::Trailing);
    C::make(row, A::Top, holder, A::Bottom, 1, 4);
    C::make(row, A::Bottom, box, A::Bottom);
    C::make(row, A::Height, 40);

    auto* cancel = new DialogButton(u"取消"_s, QpPalette::kWhite, QpPalette::kTextDark, row);
    cancel->setTitleColor(QpPalette::kTextDark);
    QpViewTag::setTag(cancel, 0);
    C::make(cancel, A::Leading, row, A::Leading, 1, 8);
    C::make(cancel, A::Top, row, A::Top, 1, 4);
    C::make(cancel, A::Bottom, row, A::Bottom, 1, -4);

    auto* ok = new DialogButton(u"确定"_s, QpPalette::kAccent, QColor(), row);
    ok->setTitleColor(QpPalette::kTextOnAccent);
    QpViewTag::setTag(ok, 1);
    C::make(ok, A::Leading, cancel, A::Trailing, 1, 8);
    C::make(ok, A::Trailing, row, A::Trailing, 1, -8);
    C::make(ok, A::Top, row, A::Top, 1, 4);
    C::make(ok, A::Bottom, row, A::Bottom, 1, -4);
    // Equal widths: the two buttons split the row's width after the three 8-point gaps.
    C::make(ok, A::Width, cancel, A::Width);

    // Each button holds the view weakly, so a press after the view is gone does nothing.
    QPointer<QWidget> target(view);
    for (QpButton* b : {cancel, ok}) {
        QObject::connect(b, &QAbstractButton::clicked, b, [target, b]() {
            if (target) actionDialogBtn(target, b);
        });
    }

    C::make(box, A::CenterX, container, A::CenterX);
    // For widthType 1, a width of 0.8, a parent 375 wide and insets of 10 on each side give a box
    // 300 - 20 = 280 wide. Other width types add no width constraint here.
    if (widthType == 1) C::make(box, A::Width, parent->width() * width - edges.left - edges.right);
    else if (widthType == 0) C::make(box, A::Width, width);
    C::make(box, A::CenterY, container, A::CenterY);
    if (heightType == 0) C::make(box, A::Height, height);
    else if (heightType == 1) C::make(box, A::Height, parent->height() * height);
    // Otherwise the box is as high as its content: 4 + title + 4 + (4 + view + 4) + 4 + 40.
    box->show();
    C::layoutIfNeeded(container);

    auto* fade = new QGraphicsOpacityEffect(box);
    // The opacity starts at 0, so the box is never drawn fully opaque before the fade begins.
    fade->setOpacity(0);
    box->setGraphicsEffect(fade);
    QPointer<QWidget> guard(box);
    QpAnimation::animate(QpAnimation::kDefaultDurationMs, box, [guard](qreal t) {
        if (!guard) return;
        if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(guard->graphicsEffect())) effect->setOpacity(t);
    }, [guard](bool) {
        if (guard) guard->setGraphicsEffect(nullptr);   // fully shown: draw without the effect
    });
}

void showDropBox(QWidget* container, QWidget* parent, QWidget* anchor, qreal width, qreal height) {
    // Without an anchor the box starts at the parent's top. For type 3 the container covers the
    // parent at the same origin, so y in the parent's coordinates is also right in the container.
    int y = 0;
    if (anchor) {
        const QPoint origin = parent->mapFromGlobal(anchor->mapToGlobal(QPoint(0, 0)));
        y = origin.y() + anchor->height();
    }
    // The box is right-aligned with an 8-point margin. Example: a parent 375 wide and a width of
    // 150 give x = 217. The box then grows from height 0 to the given height.
    const int x = qRound(parent->width() - width - 8);
    auto* box = new QWidget(container);
    box->setObjectName(u"qpPopDropBox"_s);
    QpPalette::fillBackground(box, QpPalette::kDropBoxGrey);
    box->setGeometry(x, y, qRound(width), 0);
    box->show();
    QpAnimation::animateGeometry(box, QRect(x, y, qRound(width), qRound(height)), QpAnimation::kDefaultDurationMs);
}

}  // namespace

namespace {
// Closes a window-wide pop-up when the parent it belongs to is hidden (its screen left).
class ParentHideWatch : public QObject {
public:
    // The watcher is owned by the frame, so it is destroyed with the frame, and Qt then stops
    // filtering for it.
    ParentHideWatch(QWidget* view, QWidget* frame) : QObject(frame), m_view(view) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && m_view) {
            QPointer<QWidget> view = m_view;
            // Closing is queued on the frame instead of done during the hide event. If the frame
            // is destroyed first, the queued call is dropped.
            QMetaObject::invokeMethod(parent(), [view] {
                if (view) popClose(view);
            }, Qt::QueuedConnection);
        }
        // Returns false, so the hide event still reaches the parent.
        return false;
    }

private:
    QPointer<QWidget> m_view;
};
}  // namespace

void popType(QWidget* view, quint64 type, QWidget* anchor, QWidget* parent, qint64 widthType, qreal width,
             qint64 heightType, qreal height, const QpEdgeInsets& edges, const QVariant& style, const QVariant& data) {
    Q_UNUSED(style);
    // Any editing in the key window ends before the frame is built.
    if (QpWindow* window = QpWindow::keyWindow()) QpKeyboard::endEditing(window);
    // Refuses a null view or parent, and a view that is the parent or one of its ancestors. Such a
    // view would otherwise be moved into a frame that lies inside itself.
    if (!view || !parent || view == parent || view->isAncestorOf(parent)) return;
    // Showing again while shown replaces the earlier pop-up instead of leaving it behind.
    if (popFrame(view)) popClose(view);

    PopState* st = stateOf(view, true);
    // Recorded after any earlier frame was closed and the view went back home, so this is the
    // view's own parent and never an old container.
    st->home = view->parentWidget();

    // A modal pop-up (dialog, bottom panel) dims the whole window, the navigation bar included; the
    // others cover the parent only. The container, where the pop-up is placed, covers the parent either
    // way (its bounds: the parent's own origin is not its coordinates).
    const bool modal = type == 0 || type == 1;
    QWidget* host = modal ? parent->window() : parent;
    auto* frame = new QpScrollView(host);
    frame->setObjectName(u"qpPopFrame"_s);
    frame->setGeometry(host->rect());
    frame->setContentSize(QSizeF(frame->size()));
    frame->setShowsVerticalScrollIndicator(false);
    frame->setShowsHorizontalScrollIndicator(false);
    st->frame = frame;
    // Only type 1 gets here, since type 0 is excluded and only types 0 and 1 are modal.
    if (modal && type != 0) {
        // A tap on the dimmed window outside the parent closes like one on the parent's part.
        auto* outside = new QpButton(frame->contentView());
        outside->setObjectName(u"qpPopOutsideTapLayer"_s);
        outside->setBackgroundColor(QpPalette::kClear);
        outside->setGeometry(frame->rect());
        outside->show();
        QPointer<QWidget> target(view);
        QObject::connect(outside, &QAbstractButton::clicked, outside, [target, outside]() {
            if (target) actionFrameClick(target, outside);
        });
    }
    auto* container = new QWidget(frame->contentView());
    container->setObjectName(u"qpPopContainer"_s);
    // For a window-wide frame, the parent's origin is mapped into the window to place the
    // container. Example: a parent 64 points below the window's top gives a container at y 64.
    container->setGeometry(host == parent ? frame->rect() : QRect(parent->mapTo(host, QPoint(0, 0)), parent->size()));
    container->show();
    frame->show();
    frame->raise();
    // The frame goes when the view or the view's own parent does, and with the parent's screen.
    QObject::connect(view, &QObject::destroyed, frame, [frame]() { frame->deleteLater(); });
    if (st->home) QObject::connect(st->home, &QObject::destroyed, frame, [frame]() { delete frame; });
    if (host != parent) {
        QObject::connect(parent, &QObject::destroyed, frame, [frame]() { delete frame; });
        parent->installEventFilter(new ParentHideWatch(view, frame));
    }

    // Every type except 0 gets a clear button over the whole container. Content placed later lies
    // above it, so only taps that miss the content close the pop-up.
    if (type != 0) {
        auto* tap = new QpButton(container);
        tap->setObjectName(u"qpPopTapLayer"_s);
        tap->setBackgroundColor(QpPalette::kClear);
        tap->setTitle(QString());
        tap->setGeometry(container->rect());
        tap->show();
        QPointer<QWidget> target(view);
        QObject::connect(tap, &QAbstractButton::clicked, tap, [target, tap]() {
            if (target) actionFrameClick(target, tap);
        });
    }

    // Type 2 adds nothing beyond the tap layer. Type 0 and every type above 3 become dialogs.
    switch (type) {
    case 1: showBottomPanel(view, frame, container, parent, heightType, height, edges); break;
    case 2: break;
    case 3: showDropBox(container, parent, anchor, width, height); break;
    default: showDialog(view, frame, container, parent, widthType, width, heightType, height, edges, data); break;
    }

    AutoKeyboard(frame);
}

void popClose(QWidget* view) {
    PopState* st = stateOf(view, false);
    // Returns at once when no frame is shown.
    if (!st || !st->frame) return;
    QWidget* frame = st->frame;
    // The frame is cleared before anything else, so a later call, such as a queued one from
    // ParentHideWatch, finds nothing and returns.
    st->frame = nullptr;
    if (auto* scroll = qobject_cast<QpScrollView*>(frame)) EndAutoKeyboard(scroll);
    // The view outlives its frame: it goes back where it lived, hidden, until shown again.
    if (frame->isAncestorOf(view)) {
        view->hide();
        view->setParent(st->home);
    }
    frame->disconnect();
    frame->hide();
    // Detaching the frame takes it out of its host at once, before the deferred deletion happens.
    frame->setParent(nullptr);
    frame->deleteLater();
}

// Stored in the same state as setPopCloseBlock, which is created if needed. The block therefore
// holds across later showings.
void handlePopCloseBlock(QWidget* view, QpPopCloseBlock block) { setPopCloseBlock(view, std::move(block)); }

QWidget* popFrame(QWidget* view) {
    PopState* st = stateOf(view, false);
    return st ? st->frame.data() : nullptr;
}

void setPopFrame(QWidget* view, QWidget* frame) {
    // A state is created only for a non-null frame. Clearing the frame of a view that has no state
    // does nothing.
    if (PopState* st = stateOf(view, frame != nullptr)) st->frame = frame;
}

QpPopCloseBlock popCloseBlock(QWidget* view) {
    PopState* st = stateOf(view, false);
    // Gives an empty function when no block is set, and actionDialogBtn takes that as leave to
    // close.
    return st ? st->block : QpPopCloseBlock();
}

void setPopCloseBlock(QWidget* view, QpPopCloseBlock block) {
    if (PopState* st = stateOf(view, true)) st->block = std::move(block);
}

void actionFrameClick(QWidget* view, QObject*) { popClose(view); }

void actionDialogBtn(QWidget* view, QWidget* button) {
    if (!view) return;
    QPointer<QWidget> guard(view);
    const QpPopCloseBlock block = popCloseBlock(view);
    // A block that returns false keeps the dialog open. The block may also delete the view, so
    // popClose runs only while the guard still holds it.
    if (block && !block(view, button)) return;
    if (guard) popClose(guard);
}

void handleSingleFingerEvent(QWidget* view, QObject*) { popClose(view); }
