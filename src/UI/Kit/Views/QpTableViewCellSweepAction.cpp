/*
 * Keeps each cell's swipe state in a hidden QObject child, found by its object name. The setters
 * and setSweepTableview create that state; the getters only read it. build() makes the right-hand
 * buttons under the panel and puts event filters on the cell, its content view and the panel. The
 * panel filter turns left-button drags into panel moves and, on release, calls
 * setSwipeActionsState, which goes through setScrollOffset to animate the panel. A per-panel move
 * token lets the newest move cancel any slide still running.
 */
#include "QpTableViewCellSweepAction.h"
#include "QpAnimation.h"
#include "QpButton.h"
#include "QpLog.h"
#include "QpPalette.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpTableViewSweepActionDelegate.h"
#include "QpViewTag.h"
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

constexpr int kActionWidth = 80;
constexpr qreal kPanSlop = 4;   // as far as a press may move before it is a drag
const QString kStateName = u"qpSweepAction"_s;
const char* const kMoveToken = "qpSweepMove";

// Each move of a panel ends the animation of an earlier one.
quint64 nextMove(QWidget* panel) {
    // The counter lives on the panel as a dynamic property, so every move of that panel shares it.
    // An animation whose token no longer matches stops moving the panel.
    const quint64 token = panel->property(kMoveToken).toULongLong() + 1;
    panel->setProperty(kMoveToken, token);
    return token;
}

QWidget* lastSubview(QWidget* content, const QList<QPointer<QpButton>>& skip) {
    if (!content) return nullptr;
    const QObjectList children = content->children();
    // Walks back from the last child and skips the action buttons, so the panel is the last widget
    // that is not one of them.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* w = qobject_cast<QWidget*>(*it);
        if (!w) continue;
        bool ours = false;
        for (const QPointer<QpButton>& b : skip) ours = ours || b == w;
        if (!ours) return w;
    }
    return nullptr;
}

// The swipe state of one cell: its table, the titles, the buttons and the pan in progress.
class SweepState : public QObject {
public:
    explicit SweepState(QpTableViewCell* cell) : QObject(cell), m_cell(cell) {
        setObjectName(kStateName);
        cell->installEventFilter(this);
    }

    static SweepState* of(const QpTableViewCell* cell, bool create) {
        if (!cell) return nullptr;
        // Looks only among the cell's direct children. A new state is parented to the cell and
        // goes away with it.
        for (QObject* child : cell->children())
            if (child->objectName() == kStateName)
                if (auto* state = dynamic_cast<SweepState*>(child)) return state;
        return create ? new SweepState(const_cast<QpTableViewCell*>(cell)) : nullptr;
    }

    QWidget* panel() const { return lastSubview(m_cell->contentView(), m_buttons); }

    void setTable(QpTableView* table) {
        if (table == m_table) return;
        // Disconnecting first keeps a cell from being closed by drags of a table it no longer
        // belongs to.
        QObject::disconnect(m_tableDrag);
        m_table = table;
        // Dragging the table closes the cell.
        if (table)
            m_tableDrag = QObject::connect(table, &QpScrollView::dragBegan, this, [this]() {
                setSwipeActionsState(m_cell, 0);
            });
    }

    void build(QpTableView* table, const QStringList& left, const QStringList& right) {
        QWidget* content = m_cell->contentView();
        QWidget* thePanel = panel();
        m_left = left;
        m_right = right;
        setTable(table);
        // Buttons of an earlier configuration go (later: one of them may be reporting a tap now).
        for (const QPointer<QpButton>& old : m_buttons)
            if (old) {
                old->hide();
                old->deleteLater();
            }
        m_buttons.clear();
        for (int n = 0; n < right.size(); ++n) {
            auto* button = new QpButton(content);
            // Dark titles on the light grey, white on the red: both readable.
            const bool grey = n % 2 == 0;
            button->setBackgroundColor(grey ? QpPalette::kSweepGrey : QpPalette::kSweepRed);
            // The tag is the index that tapped() passes to the delegate.
            QpViewTag::setTag(button, n);
            button->setTitleWraps(true);
            button->setTitleAlignment(Qt::AlignCenter);
            button->setTitleColor(grey ? QpPalette::kTextDark : QpPalette::kTextOnAccent);
            button->setTitle(right.at(n));
            // Stacked under the panel, the buttons stay covered until the panel slides away from
            // them.
            button->stackUnder(thePanel);
            button->show();
            QObject::connect(button, &QAbstractButton::clicked, this, [this, button]() { tapped(button); });
            m_buttons.append(button);
        }
        // One pan recogniser, on the panel of the latest configuration.
        if (m_panPanel != thePanel) {
            if (m_panPanel) m_panPanel->removeEventFilter(this);
            m_panPanel = thePanel;
            thePanel->installEventFilter(this);
        }
        // The content view needs only one filter, for its resizes, however often the cell is
        // configured again.
        if (!m_watchingContent) {
            m_watchingContent = true;
            content->installEventFilter(this);
        }
        placeButtons();
    }

    void placeButtons() {
        QWidget* content = m_cell->contentView();
        const int count = int(m_buttons.size());
        for (int n = 0; n < count; ++n)
            if (QpButton* b = m_buttons.at(n))
                b->setGeometry(content->width() - kActionWidth * (count - n), 0, kActionWidth, content->height());
    }

    void tapped(QpButton* button) {
        QpTableView* table = m_table;
        if (!table) return;
        // The button's tag gives the index, and its current title gives the text passed to the
        // delegate.
        if (auto* delegate = dynamic_cast<QpTableViewSweepActionDelegate*>(table->delegate()))
            delegate->tableView(table, m_cell, QpViewTag::tag(button), button->currentTitle());
        else   // a row's sweep buttons whose table has no one to act on them
            QpLog::error(u"sweep action tapped on a table whose delegate takes no sweep actions"_s);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_cell) {
            // A cell taken off the screen (a reload, a row reload, a scroll: the table queues it for
            // reuse) is closed there and then, so the row it shows next is never open unswiped.
            if (event->type() == QEvent::Hide && m_cell->isHidden()) rest();
            return false;
        }
        if (watched == m_cell->contentView()) {
            // Keeps the buttons at the right edge when the row changes size.
            if (event->type() == QEvent::Resize) placeButtons();
            return false;
        }
        if (watched != m_panPanel) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            // Only a left-button press can start a swipe; any other button leaves the phase idle.
            m_phase = e->button() == Qt::LeftButton ? Phase::Possible : Phase::Idle;
            m_start = e->globalPosition();
            m_x = 0;
            return false;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPointF d = e->globalPosition() - m_start;
            if (m_phase == Phase::Possible) {
                // Example: a move of (3, 2) from the press is still within the slop and passes
                // through. A move of (10, 0) starts the swipe, and (10, 1) gives it up.
                if (qAbs(d.x()) <= kPanSlop && qAbs(d.y()) <= kPanSlop) return false;
                if (float(d.y()) != 0.0f) {
                    m_phase = Phase::Abandoned;   // a vertical start belongs to the table
                    return false;
                }
                began();
            }
            if (m_phase != Phase::Swiping) return false;
            moved(d.x());
            // Consumed so the panel's own children do not also act on the drag.
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const Phase phase = m_phase;
            m_phase = Phase::Idle;
            if (phase != Phase::Swiping) return false;
            // The release position sets the final offset before the open-or-close choice.
            moved(static_cast<QMouseEvent*>(event)->globalPosition().x() - m_start.x());
            // Half the buttons' total width: with two buttons this is -80. Releasing at -100 opens
            // the panel to -160; releasing at -50, or right of the start, closes it.
            const double openAt = -(double(m_right.size()) * kActionWidth) / 2;
            setSwipeActionsState(m_cell, m_x <= openAt ? 2 : 0);
            // Consumed so a swipe that ends over the panel is not also taken as a tap.
            return true;
        }
        default:
            return false;
        }
    }

    QPointer<QpTableView> m_table;
    QStringList m_left, m_right;
    QList<QPointer<QpButton>> m_buttons;

private:
    enum class Phase { Idle, Possible, Swiping, Abandoned };

    void began() {
        m_phase = Phase::Swiping;
        // A swipe drops the row's pressed highlight and closes every other visible cell of the
        // table, so only this row is open.
        m_cell->setHighlighted(false);
        if (m_table)
            for (QpTableViewCell* other : m_table->visibleCells())
                if (other != m_cell) setSwipeActionsState(other, 0);
    }

    // Closed at once, without the slide, and any drag in progress dropped.
    void rest() {
        m_phase = Phase::Idle;
        m_x = 0;
        if (QWidget* thePanel = panel()) {
            // Bumping the token ends any slide still running before the jump to 0.
            nextMove(thePanel);
            thePanel->move(0, thePanel->y());
        }
    }

    void moved(qreal x) {
        m_x = x;
        QWidget* thePanel = m_panPanel;
        // The panel never moves right of its rest position. m_x still records a rightward drag,
        // which then closes on release.
        if (x <= 0 && thePanel) {
            nextMove(thePanel);
            thePanel->move(qRound(x), thePanel->y());
        }
    }

    QpTableViewCell* m_cell;
    QMetaObject::Connection m_tableDrag;
    QPointer<QWidget> m_panPanel;
    bool m_watchingContent = false;
    Phase m_phase = Phase::Idle;
    QPointF m_start;
    qreal m_x = 0;
};

}  // namespace

void setSweepTableview(QpTableViewCell* cell, QpTableView* table, const QStringList& leftActions,
                       const QStringList& rightActions) {
    // With no widget in the content view there is no panel to slide, so no state is made.
    if (!cell || !lastSubview(cell->contentView(), {})) return;
    SweepState::of(cell, true)->build(table, leftActions, rightActions);
}

void setSwipeActionsState(QpTableViewCell* cell, unsigned state) {
    // State 1 returns before anything happens and leaves the panel where it is.
    if (!cell || state == 1) return;
    const SweepState* s = SweepState::of(cell, false);
    // A cell with no swipe state counts no buttons, so even state 2 moves its panel to 0.
    const double count = s ? double(s->m_right.size()) : 0;
    // Example: state 2 with two right actions moves the panel to -160.
    setScrollOffset(cell, state == 2 ? -kActionWidth * count : 0);
}

void setScrollOffset(QpTableViewCell* cell, double x) {
    if (!cell) return;
    const SweepState* s = SweepState::of(cell, false);
    QWidget* panel = s ? s->panel() : lastSubview(cell->contentView(), {});
    if (!panel) return;
    // The token is taken even when nothing moves, so a call that lands where the panel already is
    // still stops an older slide.
    const quint64 token = nextMove(panel);
    const int from = panel->x();
    const int to = qRound(x);
    if (from == to) return;
    QPointer<QWidget> guard(panel);
    // Each frame puts the panel at from + (to − from) × t; going from 0 to -160, t 0.5 gives -80.
    // A frame does nothing once the panel is gone or a newer move has taken the token.
    QpAnimation::animate(QpAnimation::kDefaultDurationMs, panel, [guard, token, from, to](qreal t) {
        if (!guard || guard->property(kMoveToken).toULongLong() != token) return;
        guard->move(from + qRound((to - from) * t), guard->y());
    });
}

QpTableView* tableview(const QpTableViewCell* cell) {
    // Getters never create state, so a cell that was never configured reports no table and no
    // actions.
    const SweepState* s = SweepState::of(cell, false);
    return s ? s->m_table.data() : nullptr;
}

void setTableview(QpTableViewCell* cell, QpTableView* table) {
    if (SweepState* s = SweepState::of(cell, true)) s->setTable(table);
}

QStringList actionsLeft(const QpTableViewCell* cell) {
    const SweepState* s = SweepState::of(cell, false);
    return s ? s->m_left : QStringList();
}

void setActionsLeft(QpTableViewCell* cell, const QStringList& actions) {
    if (SweepState* s = SweepState::of(cell, true)) s->m_left = actions;
}

QStringList actionsRight(const QpTableViewCell* cell) {
    const SweepState* s = SweepState::of(cell, false);
    return s ? s->m_right : QStringList();
}

void setActionsRight(QpTableViewCell* cell, const QStringList& actions) {
    // Only the list changes; the buttons are remade only by setSweepTableview.
    // setSwipeActionsState reads this list's size for the open offset.
    if (SweepState* s = SweepState::of(cell, true)) s->m_right = actions;
}

QList<QpButton*> sweepActionButtons(const QpTableViewCell* cell) {
    QList<QpButton*> out;
    if (const SweepState* s = SweepState::of(cell, false))
        for (const QPointer<QpButton>& b : s->m_buttons)
            if (b) out.append(b);
    return out;
}

QWidget* sweepPanel(const QpTableViewCell* cell) {
    if (!cell) return nullptr;
    const SweepState* s = SweepState::of(cell, false);
    // Without swipe state, the panel is the content view's last child widget.
    return s ? s->panel() : lastSubview(cell->contentView(), {});
}
