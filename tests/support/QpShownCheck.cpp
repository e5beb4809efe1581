#include "QpShownCheck.h"
#include "QpButton.h"
#include "QpWindow.h"
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace QpShownCheck {

namespace {
constexpr int kEdge = 8;         // what a text keeps free from its parent's edge
constexpr int kGap = 4;          // and from the next thing drawn beside it
constexpr int kButtonPad = 4;    // what a button's title keeps free from each of its edges
constexpr int kFieldPad = 4;     // a field's own space around its text

bool isStyledText(const QLabel* label) {
    return label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

int textWidth(const QFont& font, const QString& text) { return QFontMetrics(font).horizontalAdvance(text); }

// The width a field's text (its placeholder while it is empty) needs, with the field's own margins.
int fieldNeed(const QLineEdit* field) {
    const QString text = field->text().isEmpty() ? field->placeholderText() : field->text();
    const QMargins margins = field->textMargins();
    return textWidth(field->font(), text) + margins.left() + margins.right() + kFieldPad
        + (field->width() - field->contentsRect().width());
}

// The width `sibling` needs in a row: a one-line label its text, a field its text, a button that draws
// nothing (a tap area over the row) none, anything else its whole width.
int neededWidth(const QWidget* sibling) {
    if (const auto* label = qobject_cast<const QLabel*>(sibling)) {
        if (label->text().isEmpty() && label->pixmap().isNull()) return 0;
        if (!label->wordWrap() && !isStyledText(label) && !label->text().isEmpty())
            return textWidth(label->font(), label->text());
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(sibling)) return fieldNeed(field);
    if (const auto* button = qobject_cast<const QpButton*>(sibling)) {
        const bool drawsNothing = button->currentTitle().isEmpty() && button->currentImage().isNull()
            && button->currentBackgroundImage().isNull()
            && !(button->backgroundColor().isValid() && button->backgroundColor().alpha() > 0);
        if (drawsNothing) return 0;
    }
    return sibling->width();
}

// Whether the row `widget` sits in has room for its text `needed` wide: that text and what everything
// else drawn in the same band of the parent needs, with a little space between them and at the
// parent's edges, fit the parent's width. A sibling behind the whole widget (a ground) takes no room.
bool rowHasRoom(const QWidget* widget, int needed) {
    const QWidget* parent = widget->parentWidget();
    if (!parent) return false;
    const QRect own = widget->geometry();
    int used = 2 * kEdge + needed;
    for (const QObject* child : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(child);
        if (!sibling || sibling == widget || sibling->isHidden() || sibling->isWindow()) continue;
        const QRect frame = sibling->geometry();
        if (frame.isEmpty() || frame.top() > own.bottom() || frame.bottom() < own.top()) continue;   // another band
        if (frame.contains(own)) continue;
        const int need = neededWidth(sibling);
        if (need > 0) used += need + kGap;
    }
    return used <= parent->width();
}

QString describe(const QWidget* widget, const QString& text) {
    const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                        : widget->objectName();
    return name + u" \""_s + text + u"\": "_s;
}

QString labelCut(const QLabel* label) {
    const QString text = label->text();
    if (text.isEmpty() || isStyledText(label)) return {};
    if (label->wordWrap()) {
        // A label folded below one line (a collapsed part, a title still sliding in) shows nothing to cut.
        const int needed = label->heightForWidth(label->width());
        if (label->width() > 0 && label->height() >= QFontMetrics(label->font()).height() && label->height() < needed)
            return describe(label, text) + u"%1 high, its text needs %2"_s.arg(label->height()).arg(needed);
        return {};
    }
    if (text.contains(QLatin1Char('\n'))) return {};
    const int needed = textWidth(label->font(), text);
    const int shown = label->contentsRect().width();
    if (needed <= shown) return {};
    if (!rowHasRoom(label, needed)) return {};
    return describe(label, text) + u"elided: %1 wide, its text needs %2 and the row has room"_s.arg(shown).arg(needed);
}

QString fieldCut(const QLineEdit* field) {
    if (field->echoMode() != QLineEdit::Normal) return {};
    const QString text = field->text().isEmpty() ? field->placeholderText() : field->text();
    if (text.isEmpty()) return {};
    const QMargins margins = field->textMargins();
    const int shown = field->contentsRect().width() - margins.left() - margins.right() - kFieldPad;
    const int needed = textWidth(field->font(), text);
    if (needed <= shown) return {};
    if (!rowHasRoom(field, fieldNeed(field))) return {};
    return describe(field, text) + u"clipped: %1 wide for its text, which needs %2, and the row has room"_s.arg(shown).arg(needed);
}

QString buttonCut(const QpButton* button) {
    const QString title = button->currentTitle();
    if (title.isEmpty() || title.contains(QLatin1Char('\n')) || !button->currentImage().isNull()) return {};
    const QFontMetrics fm(button->font());
    if (button->height() >= 2 * fm.height()) return {};   // room for a wrapped title
    const int needed = fm.horizontalAdvance(title) + 2 * kButtonPad;
    if (needed <= button->width()) return {};
    return describe(button, title) + u"%1 wide, its title needs %2 with its padding"_s.arg(button->width()).arg(needed);
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}
}  // namespace

QString whyNotWhole(const QWidget* widget) {
    if (!widget) return u"no widget"_s;
    if (!widget->isVisible()) return u"hidden"_s;
    if (widget->width() <= 0 || widget->height() <= 0) return u"empty (%1 x %2)"_s.arg(widget->width()).arg(widget->height());
    QRect area = widget->rect();
    const QWidget* child = widget;
    for (const QWidget* holder = widget->parentWidget(); holder; child = holder, holder = holder->parentWidget()) {
        area.translate(child->pos());
        if (!holder->rect().contains(area)) {
            return u"cut by %1 \"%2\" (%3,%4 %5 x %6 inside %7 x %8)"_s
                .arg(QString::fromLatin1(holder->metaObject()->className()), holder->objectName())
                .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())
                .arg(holder->width()).arg(holder->height());
        }
        if (holder->isWindow()) break;
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty()) {
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        if (label->height() < needed) return u"%1 high, its text needs %2"_s.arg(label->height()).arg(needed);
    }
    return {};
}

QStringList cutLabels(const QWidget* root) {
    QStringList cut;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const QString why = whyNotWhole(label);
        if (!why.isEmpty()) cut << label->objectName() + u" \""_s + label->text().left(12) + u"\": "_s + why;
    }
    return cut;
}

QStringList cutTexts(const QWidget* root) {
    QStringList cut;
    if (!root) return cut;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        QString why;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) why = labelCut(label);
        else if (const auto* field = qobject_cast<const QLineEdit*>(widget)) why = fieldCut(field);
        else if (const auto* button = qobject_cast<const QpButton*>(widget)) why = buttonCut(button);
        if (!why.isEmpty()) cut << why;
    }
    return cut;
}

QStringList cutTextsAtPhoneWidths(QWidget* root) {
    QStringList cut;
    if (!root) return {u"no widget"_s};
    const QSize old = QpWindow::screenSize();
    for (const QSize size : {QSize(375, 667), QSize(320, 568)}) {
        QpWindow::setScreenSize(size);
        settle();
        for (const QString& why : cutTexts(root)) cut << u"%1 wide: "_s.arg(size.width()) + why;
    }
    QpWindow::setScreenSize(old);
    settle();
    return cut;
}

}  // namespace QpShownCheck
