/*
 * Builds a scrolling form page for a screen. The page fills the screen's layout, and its content
 * view holds one grey column in which white sections, bands and form groups stack top to bottom.
 * The column is refitted whenever its layout asks again or the page's width changes, and the
 * content size follows it, so sections can be added or grown at any time. A bottom bar, made on
 * demand, sits below the page in the screen's layout. The other helpers make labels, rows and
 * buttons in the page's palette, with shared sizes and spacing.
 */
#include "QpPage.h"
#include "QpButton.h"
#include "QpControl.h"
#include "QpControlBlockEvent.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpViewLayer.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr int kBarButtonWidth = 90;
constexpr int kChevronSide = 12;

// Makes `s` a white section of the page with its own vertical layout.
QWidget* fillSection(QWidget* s, QVBoxLayout* column, const QString& name) {
    s->setObjectName(name);
    QpPalette::fillBackground(s, QpPalette::kWhite);
    auto* layout = new QVBoxLayout(s);
    layout->setContentsMargins(QpPalette::kMargin + QpPalette::kGapSmall, QpPalette::kMargin,
                               QpPalette::kMargin + QpPalette::kGapSmall, QpPalette::kMargin);
    layout->setSpacing(QpPalette::kGapSmall);
    column->addWidget(s);
    return s;
}

// A white group of form rows that draws an inset hairline over the top edge of each row after the first.
template <class Base>
class FormSection : public Base {
public:
    using Base::Base;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(this->rect(), QpPalette::kWhite);
        QLayout* rows = this->layout();
        // The loop starts at the second item, so the first row gets no line, and hidden rows get
        // none either. Each line runs from kMarginWide to the right edge.
        for (int i = 1; rows && i < rows->count(); ++i)
            if (QWidget* row = rows->itemAt(i)->widget(); row && !row->isHidden())
                painter.fillRect(QRect(QpPalette::kMarginWide, row->y(), this->width() - QpPalette::kMarginWide, 1),
                                 QpPalette::kHairline);
    }
};
}  // namespace

QpPage::QpPage(QWidget* screen) : QpScrollView(screen), m_screen(screen) {
    setObjectName(u"ibScrollView"_s);
    setBackgroundColor(QpPalette::kPageGrey);
    setShowsHorizontalScrollIndicator(false);
    QpPalette::fillBackground(screen, QpPalette::kPageGrey);
    auto* screenLayout = new QVBoxLayout(screen);
    screenLayout->setContentsMargins(0, 0, 0, 0);
    screenLayout->setSpacing(0);
    // Stretch 1 lets the page take all the height left by the bottom bar, which is added later
    // below it.
    screenLayout->addWidget(this, 1);

    m_columnWidget = new QWidget(contentView());
    m_columnWidget->setObjectName(u"pageColumn"_s);
    QpPalette::fillBackground(m_columnWidget, QpPalette::kPageGrey);
    m_column = new QVBoxLayout(m_columnWidget);
    m_column->setContentsMargins(0, 0, 0, QpPalette::kMargin);
    m_column->setSpacing(QpPalette::kMargin);
    // The filter turns the column's layout requests into refits, so added or resized sections
    // update the content size.
    m_columnWidget->installEventFilter(this);
}

QWidget* QpPage::bottomBar(int height) {
    // Made once: the height counts only on the first call, and later calls return the same bar.
    if (!m_bar) m_bar = addBottomBar(height, u"footerView"_s);
    return m_bar;
}

QWidget* QpPage::addBottomBar(int height, const QString& name) {
    QWidget* b = bar(m_screen, height, name);
    // Relies on the screen layout made in the constructor. The bar goes after the page, so it sits
    // below it.
    m_screen->layout()->addWidget(b);
    return b;
}

QWidget* QpPage::bar(QWidget* parent, int height, const QString& name) {
    auto* b = new QWidget(parent);
    b->setObjectName(name);
    b->setFixedHeight(height);
    QpPalette::fillBackground(b, QpPalette::kWhite);
    QpPalette::addHairlines(b, true, false);
    auto* row = new QHBoxLayout(b);
    row->setContentsMargins(QpPalette::kMargin, QpPalette::kGapSmall + 2, QpPalette::kMargin, QpPalette::kGapSmall + 2);
    return b;
}

QHBoxLayout* QpPage::bottomBarRow() const {
    // The cast holds because bar() gives the bar a horizontal layout. The result is null until
    // bottomBar has been called.
    return m_bar ? static_cast<QHBoxLayout*>(m_bar->layout()) : nullptr;
}

void QpPage::ensureVisible(QWidget* widget) {
    // Refit first so the widget's position within the column is current.
    fitColumn();
    const QRect r(widget->mapTo(m_columnWidget, QPoint(0, 0)), widget->size());
    QPointF offset = contentOffset();
    // Scrolls just enough to show the bottom, then the top wins if the widget is taller than the
    // page. A 50-high widget at y 700 on a 600-high page at offset 0 gives offset 150.
    if (r.bottom() + 1 > offset.y() + height()) offset.setY(r.bottom() + 1 - height());
    if (r.top() < offset.y()) offset.setY(r.top());
    setContentOffset(clampedOffset(offset));
}

void QpPage::layoutContent() {
    // Height changes arrive as layout requests, so only a width change needs a refit here.
    if (m_columnWidget && m_columnWidget->width() != width()) fitColumn();
}

bool QpPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_columnWidget && event->type() == QEvent::LayoutRequest) fitColumn();
    return QpScrollView::eventFilter(watched, event);
}

// The column takes the page's width and exactly the height its sections ask for at that width, so every
// section keeps its own height and a section that grows or shrinks moves only what lies below it. On a
// short page the room left stays below the last section, on the page's grey ground. The content is never
// smaller than the page, nor than the column, so nothing at the column's foot is cut off.
void QpPage::fitColumn() {
    // Setting the geometry and content size can call back into a refit; the flag stops that
    // recursion.
    if (m_fitting) return;
    m_fitting = true;
    const int w = width();
    m_column->activate();
    // Height for width lets wrapped labels grow taller in a narrower column. Example: width 375,
    // sections 400 high and a page 600 high give content of 375 × 600.
    const int h = m_column->hasHeightForWidth() ? m_column->totalHeightForWidth(w) : m_column->totalSizeHint().height();
    m_columnWidget->setGeometry(0, 0, w, h);
    setContentSize(QSizeF(w, qMax(h, height())));
    const QPointF clamped = clampedOffset(contentOffset());
    // The offset is clamped to the new size, but not during a drag, so the page does not fight the
    // finger.
    if (clamped != contentOffset() && !isDragging()) setContentOffset(clamped);
    m_fitting = false;
}

QpLabel* QpPage::label(QWidget* parent, qreal size, const QColor& color, LabelOptions options, const QString& name) {
    QpLabel* l = QpLabel::styled(parent, name, size, color, options.testFlag(Bold));
    if (options.testFlag(Wraps)) {
        l->setWordWrap(true);
        l->setNumberOfLines(0);
    }
    // PassesTaps lets taps fall through to a tappable parent.
    if (options.testFlag(PassesTaps)) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

QWidget* QpPage::section(QVBoxLayout* column, const QString& name) {
    // Made without a parent; adding it to the column reparents it to the column's widget.
    return fillSection(new QWidget, column, name);
}

QWidget* QpPage::tappableSection(QVBoxLayout* column, const QString& name, std::function<void()> onTap) {
    auto* s = new QpControl;
    // onTap runs on each tap released inside the section.
    handleEvent(s, QpControlEvent::TouchUpInside, [onTap = std::move(onTap)](QWidget*) { onTap(); });
    return fillSection(s, column, name);
}

QHBoxLayout* QpPage::bandRow(QWidget* band) {
    auto* row = new QHBoxLayout(band);
    // Twice the margin at each side and none above or below, since bands have a fixed height.
    row->setContentsMargins(QpPalette::kMargin * 2, 0, QpPalette::kMargin * 2, 0);
    row->setSpacing(QpPalette::kMargin);
    return row;
}

QWidget* QpPage::band(QWidget* parent, const QString& name, int height) {
    auto* band = new QWidget(parent);
    band->setObjectName(name);
    band->setFixedHeight(height);
    QpPalette::fillBackground(band, QpPalette::kWhite);
    bandRow(band);
    return band;
}

// A button, so the whole band reacts to taps; its parts should pass taps on, as chevron() and the
// section header's caption do.
QpButton* QpPage::tappableBand(QWidget* parent, const QString& name, int height) {
    auto* band = new QpButton(parent);
    band->setObjectName(name);
    band->setFixedHeight(height);
    band->setBackgroundColor(QpPalette::kWhite);
    bandRow(band);
    return band;
}

QpImageView* QpPage::chevron(QWidget* parent) {
    auto* view = new QpImageView(QpImages::named(u"ic_forward-vector_r_sg"_s), parent);
    view->setObjectName(u"chevron"_s);
    view->setFixedSize(kChevronSide, kChevronSide);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

QWidget* QpPage::sectionHeader(const QString& name, const QString& caption, QWidget* parent) {
    auto* header = new QWidget(parent);
    header->setObjectName(name);
    QpPalette::fillBackground(header, QpPalette::kWhite);
    QpPalette::addHairlines(header, false, true);
    QpLabel* text = label(header, QpPalette::kFontBody, QpPalette::kTextDark, Bold | PassesTaps, name + u"Caption"_s);
    text->setText(caption);
    bandRow(header)->addWidget(text);
    return header;
}

QpLabel* QpPage::captionRow(QWidget* section, const QString& caption) {
    auto* row = new QWidget(section);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    QpLabel* name = label(row, QpPalette::kFontBody, QpPalette::kTextGrey);
    name->setText(caption);
    line->addWidget(name);
    QpLabel* value = label(row);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The value takes the room left and is aligned right; the caller fills it in.
    line->addWidget(value, 1);
    section->layout()->addWidget(row);
    return value;
}

std::pair<QpLabel*, QpLabel*> QpPage::twoColumnRow(QWidget* section) {
    auto* row = new QHBoxLayout;
    QpLabel* first = label(section);
    QpLabel* second = label(section);
    second->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(first, 1);
    row->addWidget(second, 1);
    // Equal stretch splits the section's width in halves. The cast assumes the vertical layout
    // that fillSection gives a section.
    static_cast<QVBoxLayout*>(section->layout())->addLayout(row);
    return {first, second};
}

QpButton* QpPage::textButton(QWidget* section) {
    auto* button = new QpButton(section);
    button->setFontSize(QpPalette::kFontBody);
    button->setTitleColor(QpPalette::kTextDark);
    button->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    button->setFixedHeight(QpPalette::kButtonRowHeight - QpPalette::kMargin);
    section->layout()->addWidget(button);
    return button;
}

namespace {
// An accent button looks disabled while it is: its ground turns grey, and back to the colour it had.
class DisabledLook : public QObject {
public:
    // A child of the button, so it is deleted with it. The ground colour at creation is the one
    // restored when the button is enabled again.
    explicit DisabledLook(QpButton* button) : QObject(button), m_enabledGround(button->backgroundColor()) {
        button->installEventFilter(this);
        apply(button);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange)
            if (auto* button = qobject_cast<QpButton*>(watched)) apply(button);
        // Never consumes the event, so the button still handles it.
        return false;
    }

private:
    void apply(QpButton* button) {
        // Grey marks the disabled look. Enabled and grey restores the saved colour, enabled and
        // any other colour keeps that colour as the new one, and disabling saves the current
        // non-grey colour before turning the ground grey.
        if (button->isEnabled()) {
            if (button->backgroundColor() == QpPalette::kTextGrey) button->setBackgroundColor(m_enabledGround);
            else m_enabledGround = button->backgroundColor();   // a colour the screen chose later
        } else {
            if (button->backgroundColor() != QpPalette::kTextGrey) m_enabledGround = button->backgroundColor();
            button->setBackgroundColor(QpPalette::kTextGrey);
        }
    }
    QColor m_enabledGround;
};
}  // namespace

QpButton* QpPage::accentButton(QWidget* parent, const QString& title, const QString& name, qreal size) {
    auto* button = new QpButton(parent);
    if (!name.isEmpty()) button->setObjectName(name);
    if (!title.isEmpty()) button->setTitle(title);
    button->setFontSize(size);
    button->setTitleColor(QpPalette::kTextOnAccent);
    // The title keeps its colour when disabled, so only the ground shows the state.
    button->setTitleColor(QpPalette::kTextOnAccent, QpButton::Disabled);
    button->setBackgroundColor(QpPalette::kAccent);
    // Made after the ground is set, so it saves the accent colour; the button owns it.
    new DisabledLook(button);
    return button;
}

QpButton* QpPage::barButton(QWidget* parent) {
    auto* button = new QpButton(parent);
    button->setFontSize(QpPalette::kFontBody);
    button->setFixedWidth(kBarButtonWidth);
    QpViewLayer::of(button)->setCornerRadius(QpPalette::kRadiusSmall);
    return button;
}

void QpPage::setCaptioned(QLabel* label, const QString& text, int captionLength) {
    // Passes setLableString grey for the first captionLength characters and dark for the rest,
    // both in the body font.
    setLableString(label, text, QpPalette::kTextGrey, captionLength, QpPalette::font(QpPalette::kFontBody), QpPalette::kTextDark,
                   QpPalette::font(QpPalette::kFontBody));
}

QWidget* QpPage::formSection(QVBoxLayout* column, const QString& name, std::function<void()> onTap) {
    QWidget* s = nullptr;
    // An empty onTap gives a plain widget that takes no taps.
    if (onTap) {
        auto* control = new FormSection<QpControl>;
        handleEvent(control, QpControlEvent::TouchUpInside, [onTap = std::move(onTap)](QWidget*) { onTap(); });
        s = control;
    } else {
        s = new FormSection<QWidget>;
    }
    s->setObjectName(name);
    // A section is as tall as its rows: on a short page the room left stays below the sections.
    s->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* rows = new QVBoxLayout(s);
    rows->setContentsMargins(0, 0, 0, 0);
    // No margins or spacing, so each hairline FormSection paints lies on a row's top edge.
    rows->setSpacing(0);
    column->addWidget(s);
    return s;
}

QHBoxLayout* QpPage::formRow(QWidget* section, const QString& caption, int captionWidth, int height) {
    auto* row = new QWidget(section);
    row->setFixedHeight(height);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(QpPalette::kMarginWide, 0, QpPalette::kMarginWide, 0);
    line->setSpacing(0);
    // The caption passes taps on, so a tappable section still gets them. The caller adds value
    // widgets after it on the returned line.
    QpLabel* name = label(row, QpPalette::kFontCaption, QpPalette::kTextDark, PassesTaps);
    name->setText(caption);
    name->setFixedWidth(captionWidth);
    line->addWidget(name);
    section->layout()->addWidget(row);
    return line;
}
