#pragma once
#include "QpPalette.h"
#include "QpScrollView.h"
#include <QColor>
#include <QFlags>
#include <QString>
#include <functional>
#include <utility>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QpButton;
class QpImageView;
class QpLabel;

// The page of a detail or form screen: a column of white sections on the grey ground that scrolls on
// the platform scroll view (by drag and by the wheel), with an optional bar fixed under it. The page
// lays itself over its screen through the screen's vertical layout; what the screen adds to that
// layout after it (the bottom bar) keeps its place while the page scrolls.
//
// The static pieces build what the pages show: sections and their headers, caption-and-value rows,
// the accent button and the one styled label.
class QpPage : public QpScrollView {
    Q_OBJECT
public:
    enum LabelOption {
        Plain = 0,
        Bold = 1,
        Wraps = 2,          // wraps and draws attributed text as such
        PassesTaps = 4,     // lets presses through to the row under it
    };
    Q_DECLARE_FLAGS(LabelOptions, LabelOption)

    // Lays the page over `screen`: the grey ground, the screen's vertical layout without margins (made here)
    // and in it this page, named "ibScrollView", taking the room the bar leaves.
    explicit QpPage(QWidget* screen);

    // The column the sections go into: the page's spacing between them and a margin under the last.
    QVBoxLayout* column() const { return m_column; }
    QWidget* columnWidget() const { return m_columnWidget; }
    // The white bar fixed under the page, with a hairline on top and `height` high; its row layout keeps
    // the bar's margins. Made on the first call and added to the screen's layout under the page.
    QWidget* bottomBar(int height);
    QHBoxLayout* bottomBarRow() const;
    // One more white bar like bottomBar() under the page (a screen that shows one of several bars).
    QWidget* addBottomBar(int height, const QString& name);
    // Scrolls the least that brings `widget` (inside the column) into view.
    void ensureVisible(QWidget* widget);

    // --- Pieces ---
    // A white bar with a hairline on top, `height` high, its row layout with the bar margins (a bottom bar, or
    // the bar of a screen that is a list).
    static QWidget* bar(QWidget* parent, int height, const QString& name);
    // The one styled label: a palette size and colour, named when a name is given.
    static QpLabel* label(QWidget* parent, qreal size = QpPalette::kFontBody, const QColor& color = QpPalette::kTextDark,
                          LabelOptions options = Wraps, const QString& name = QString());
    // A white section with its own vertical layout (the section margins), added to `column`.
    static QWidget* section(QVBoxLayout* column, const QString& name);
    // A section like section() that the user can tap: `onTap` runs on each tap inside it.
    static QWidget* tappableSection(QVBoxLayout* column, const QString& name, std::function<void()> onTap);
    // A section header: a bold caption on white with a hairline under it.
    static QWidget* sectionHeader(const QString& name, const QString& caption, QWidget* parent = nullptr);
    // The row layout of a full-width white band (header captions, tappable rows): wide side margins.
    static QHBoxLayout* bandRow(QWidget* band);
    // A full-width white band of the page, `height` high, its content in a bandRow(); the tappable form
    // is a button.
    static QWidget* band(QWidget* parent, const QString& name, int height = QpPalette::kRowHeight);
    static QpButton* tappableBand(QWidget* parent, const QString& name, int height = QpPalette::kRowHeight);
    // The chevron that ends a row opening something.
    static QpImageView* chevron(QWidget* parent);
    // A row of the section: the caption in grey on the left, the returned value label on the right.
    static QpLabel* captionRow(QWidget* section, const QString& caption);
    // Two labels side by side in a section (a name and a phone number), the second right-aligned.
    static std::pair<QpLabel*, QpLabel*> twoColumnRow(QWidget* section);
    // A text button filling a row of the section, its title on the left (a telephone number to call).
    static QpButton* textButton(QWidget* section);
    // The accent button: the title in white on the accent ground.
    static QpButton* accentButton(QWidget* parent, const QString& title = QString(), const QString& name = QString(),
                                  qreal size = QpPalette::kFontTitle);
    // A small button of a bar: 14 points, a fixed width and small corners.
    static QpButton* barButton(QWidget* parent);
    // A text whose first `captionLength` characters are grey and the rest in the body colour, both at 14 points.
    static void setCaptioned(QLabel* label, const QString& text, int captionLength);

protected:
    void layoutContent() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitColumn();

    QWidget* m_screen = nullptr;
    QWidget* m_columnWidget = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_bar = nullptr;
    bool m_fitting = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QpPage::LabelOptions)
