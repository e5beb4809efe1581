/*
 * Exercises the page widget: its label, section, row and button factories, its bottom bar, and
 * scrolling by drag, wheel and ensureVisible. Most cases build a TallPage: a 375 x 600 host under
 * the test window holding one caption row per section and a bar below. Scrolling cases compare
 * contentOffset with maximumContentOffset and judge what the user sees through lastRowShown.
 * Settling after a release runs on the test clock through QpTestEnvironment::advance. Short pages
 * are checked to stay still, keep each section at its own height and leave grey ground below.
 */
#include "QpButton.h"
#include "QpLabel.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpTestEnvironment.h"
#include "QpWindow.h"
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
constexpr int kRows = 30;
// The page is expected to shrink to 600 - 49 = 551 points, with the bar in the last 49.
constexpr int kBarHeight = 49;

// A screen-sized host with a page of `rows` caption rows, each in its own section, and a bottom bar.
struct TallPage {
    // The environment must be declared before the TallPage, so that the unique_ptr deletes the
    // host while the window still exists.
    explicit TallPage(QpTestEnvironment& env, int rows = kRows) {
        host = std::make_unique<QWidget>(env.window());
        host->setGeometry(0, 0, 375, 600);
        page = new QpPage(host.get());
        for (int i = 0; i < rows; ++i) {
            // Each row gets its own section named row0, row1 and so on, which lets the tests find
            // them with findChild.
            QWidget* s = QpPage::section(page->column(), u"row%1"_s.arg(i));
            // captionRow returns the value label; captions run 第1行, 第2行 and so on, values 1, 2 and
            // so on, both counted from one.
            QpLabel* value = QpPage::captionRow(s, u"第%1行"_s.arg(i + 1));
            value->setText(QString::number(i + 1));
            values << value;
        }
        bar = page->bottomBar(kBarHeight);
        host->show();
        // Layouts run only once events are processed, so geometry is real before any test reads
        // it.
        QCoreApplication::processEvents();
    }
    // Whether the last row lies wholly inside the page's visible area.
    bool lastRowShown() const {
        // The value's parent is its row and the row's parent is its section; every test here goes
        // up these same two levels to reach a section.
        QWidget* last = values.last()->parentWidget()->parentWidget();
        const QRect r(last->mapTo(page, QPoint(0, 0)), last->size());
        // contains() needs the whole rectangle inside the page, so a row cut off at the bottom
        // counts as not shown.
        return page->rect().contains(r);
    }
    std::unique_ptr<QWidget> host;
    QpPage* page = nullptr;
    QWidget* bar = nullptr;
    QList<QpLabel*> values;
};
}  // namespace

class TestPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void labelOptions_data();
    void labelOptions();
    void sectionsAndRows();
    void tappableSection();
    void sectionHeader();
    void buttons();
    void bottomBarStaysUnderThePage();
    void dragScrollsToTheLastRow();
    void wheelScrollsToTheLastRow();
    void shortPageDoesNotScroll();
    void shortFormKeepsItsRowsAndShowsWhatFollows();
    void shortPageKeepsItsBlocksWhenContentGrows();
    void ensureVisible();
};

void TestPage::labelOptions_data() {
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("wraps");
    QTest::addColumn<bool>("passesTaps");
    QTest::newRow("plain") << int(QpPage::Plain) << false << false << false;
    QTest::newRow("wraps") << int(QpPage::Wraps) << false << true << false;
    QTest::newRow("bold, passes taps") << int(QpPage::Bold | QpPage::PassesTaps) << true << false << true;
}

void TestPage::labelOptions() {
    QFETCH(int, options);
    QFETCH(bool, bold);
    QFETCH(bool, wraps);
    QFETCH(bool, passesTaps);
    QWidget parent;
    QpLabel* label = QpPage::label(&parent, QpPalette::kFontTitle, QpPalette::kAccent, QpPage::LabelOptions(options), u"name"_s);
    QCOMPARE(label->parentWidget(), &parent);
    QCOMPARE(label->objectName(), u"name"_s);
    QCOMPARE(label->font().pixelSize(), int(QpPalette::kFontTitle));
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->textColor(), QpPalette::kAccent);
    QCOMPARE(label->wordWrap(), wraps);
    // A wrapping label is expected to report 0 lines, a single-line one 1.
    QCOMPARE(label->numberOfLines(), wraps ? 0 : 1);
    // PassesTaps shows up as WA_TransparentForMouseEvents, so presses go through the label to the
    // widget beneath it.
    QCOMPARE(label->testAttribute(Qt::WA_TransparentForMouseEvents), passesTaps);
}

void TestPage::sectionsAndRows() {
    QpTestEnvironment env;
    TallPage t(env, 2);
    QCOMPARE(t.page->objectName(), u"ibScrollView"_s);
    QWidget* first = t.page->findChild<QWidget*>(u"row0"_s);
    QVERIFY(first);
    // Sections are children of the column widget, not of the page itself, and span the page's full
    // width.
    QCOMPARE(first->parentWidget(), t.page->columnWidget());
    QCOMPARE(first->width(), t.page->width());
    QCOMPARE(first->palette().color(QPalette::Window), QpPalette::kWhite);
    // The caption on the left in grey, the value on the right in the body colour.
    QpLabel* value = t.values.first();
    const QList<QpLabel*> labels = value->parentWidget()->findChildren<QpLabel*>();
    QCOMPARE(labels.size(), 2);
    QCOMPARE(labels.first()->text(), u"第1行"_s);
    QCOMPARE(labels.first()->textColor(), QpPalette::kTextGrey);
    QCOMPARE(value->textColor(), QpPalette::kTextDark);
    QVERIFY(value->alignment() & Qt::AlignRight);
    QVERIFY(labels.first()->geometry().right() < value->geometry().right());
    // Sections follow each other with the page's spacing.
    QWidget* second = t.page->findChild<QWidget*>(u"row1"_s);
    // bottom() + 1 is the first pixel below the first section; the second starts kMargin further
    // down.
    QCOMPARE(second->y(), first->geometry().bottom() + 1 + QpPalette::kMargin);

    auto [name, phone] = QpPage::twoColumnRow(second);
    name->setText(u"张三"_s);
    phone->setText(u"13800000000"_s);
    // Events are processed after setting the text so the two labels' geometry reflects it before
    // it is compared.
    QCoreApplication::processEvents();
    QVERIFY(phone->alignment() & Qt::AlignRight);
    QVERIFY(name->geometry().right() < phone->geometry().left());
}

void TestPage::tappableSection() {
    QpTestEnvironment env;
    TallPage t(env, 1);
    int taps = 0;
    QWidget* s = QpPage::tappableSection(t.page->column(), u"tappable"_s, [&] { ++taps; });
    QpPage::label(s)->setText(u"商户"_s);
    // The cast relies on the tappable section being laid out by a QVBoxLayout; adding the label
    // gives it height, so the click at (10, 10) lands inside.
    static_cast<QVBoxLayout*>(s->layout())->addWidget(s->findChild<QpLabel*>());
    QCoreApplication::processEvents();
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(taps, 1);
}

void TestPage::sectionHeader() {
    QWidget parent;
    QWidget* header = QpPage::sectionHeader(u"shopHeader"_s, u"适用门店"_s, &parent);
    QCOMPARE(header->parentWidget(), &parent);
    QCOMPARE(header->objectName(), u"shopHeader"_s);
    auto* caption = header->findChild<QpLabel*>(u"shopHeaderCaption"_s);
    QVERIFY(caption);
    QCOMPARE(caption->text(), u"适用门店"_s);
    QVERIFY(caption->font().bold());
    QVERIFY(caption->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void TestPage::buttons() {
    QWidget parent;
    QpButton* accent = QpPage::accentButton(&parent, u"买单"_s, u"pay"_s);
    QCOMPARE(accent->objectName(), u"pay"_s);
    QCOMPARE(accent->title(), u"买单"_s);
    QCOMPARE(accent->titleColor(), QpPalette::kTextOnAccent);
    QCOMPARE(accent->backgroundColor(), QpPalette::kAccent);
    QCOMPARE(accent->font().pixelSize(), int(QpPalette::kFontTitle));
    QpButton* small = QpPage::barButton(&parent);
    QCOMPARE(small->minimumWidth(), small->maximumWidth());
    QCOMPARE(small->font().pixelSize(), int(QpPalette::kFontBody));
}

void TestPage::bottomBarStaysUnderThePage() {
    QpTestEnvironment env;
    TallPage t(env);
    QCOMPARE(t.page->bottomBar(kBarHeight), t.bar);   // made once
    // The bar sits at y = 600 - 49 = 551 and spans the host. Scrolling the content by 200 leaves
    // it there, since it is not part of the scrolled content.
    QCOMPARE(t.bar->geometry(), QRect(0, 600 - kBarHeight, 375, kBarHeight));
    QCOMPARE(t.page->geometry(), QRect(0, 0, 375, 600 - kBarHeight));
    t.page->setContentOffset(QPointF(0, 200));
    QCOMPARE(t.bar->geometry(), QRect(0, 600 - kBarHeight, 375, kBarHeight));
}

// A finger pressing on a row and dragging up far beyond the end: the page settles at its end.
void TestPage::dragScrollsToTheLastRow() {
    QpTestEnvironment env;
    TallPage t(env);
    QVERIFY(t.page->contentSize().height() > t.page->height());
    QVERIFY(!t.lastRowShown());
    QpLabel* row = t.values.at(5);
    // The finger's start in page coordinates; moves below are sent to the page, not to the row.
    const QPoint start = row->mapTo(t.page, row->rect().center());
    QTest::mousePress(row, Qt::LeftButton, {}, row->rect().center());   // the row lets the press through to the page
    QVERIFY(t.page->isTracking());
    QPoint finger = start;
    // Forty steps of 60 points drag 2400 points up, far past the content's end, so the settle must
    // clamp the offset.
    for (int i = 0; i < 40; ++i) {
        finger -= QPoint(0, 60);
        QTest::mouseMove(t.page, finger);
    }
    QVERIFY(t.page->isDragging());
    QTest::mouseRelease(t.page, Qt::LeftButton, {}, finger);
    // One simulated second on the test clock lets the page settle; it must stop at the maximum
    // offset.
    QpTestEnvironment::advance(1000);
    QCOMPARE(t.page->contentOffset(), t.page->maximumContentOffset());
    QVERIFY(t.lastRowShown());
}

void TestPage::wheelScrollsToTheLastRow() {
    QpTestEnvironment env;
    TallPage t(env);
    QpLabel* row = t.values.at(2);
    // At most 100 downward notches of 120, stopping as soon as the last row is shown; reaching it
    // must coincide with the maximum offset, not go past it.
    for (int i = 0; i < 100 && !t.lastRowShown(); ++i) {
        // The wheel turned with the pointer over a row, as the page receives it.
        const QPointF at = row->mapTo(t.page, row->rect().center());
        QWheelEvent wheel(at, t.page->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(t.page, &wheel);
    }
    QVERIFY(t.lastRowShown());
    QCOMPARE(t.page->contentOffset(), t.page->maximumContentOffset());
}

void TestPage::shortPageDoesNotScroll() {
    QpTestEnvironment env;
    TallPage t(env, 2);
    // A 200-point drag up on a two-row page leaves the offset at zero.
    QTest::mousePress(t.page, Qt::LeftButton, {}, QPoint(100, 300));
    QTest::mouseMove(t.page, QPoint(100, 100));
    QTest::mouseRelease(t.page, Qt::LeftButton, {}, QPoint(100, 100));
    QpTestEnvironment::advance(1000);
    QCOMPARE(t.page->contentOffset(), QPointF(0, 0));
    // The grey ground fills the page under the last section.
    const QImage shown = t.page->grab().toImage();
    // Five points above the page's bottom, below every section, the grab must show the page grey.
    QCOMPARE(QColor(shown.pixel(t.page->width() / 2, t.page->height() - 5)), QpPalette::kPageGrey);
}

// A form shorter than the page: its sections keep their rows' height (no stretching to fill the page)
// and what follows them (a button) lies inside the content a user sees, not cut off below it.
void TestPage::shortFormKeepsItsRowsAndShowsWhatFollows() {
    QpTestEnvironment env;
    QWidget host(env.window());
    host.setGeometry(0, 0, 375, 600);
    auto* page = new QpPage(&host);
    QWidget* first = QpPage::formSection(page->column(), u"first"_s);
    QpPage::formRow(first, u"收货人"_s, 80, 44);
    QpPage::formRow(first, u"联系电话"_s, 80, 44);
    QWidget* second = QpPage::formSection(page->column(), u"second"_s, [] {});
    QpPage::formRow(second, u"所在地区"_s, 80, 44);
    QpButton* save = QpPage::accentButton(nullptr, u"保存"_s, u"save"_s);
    save->setFixedHeight(44);
    page->column()->addWidget(save);
    host.show();
    QCoreApplication::processEvents();
    // 88 = two 44-point rows; the second section holds one row, so 44, and neither is stretched to
    // fill the page.
    QCOMPARE(first->height(), 88);
    QCOMPARE(second->height(), 44);
    const QRect inContent(save->mapTo(page->contentView(), QPoint(0, 0)), save->size());
    QVERIFY2(page->contentView()->rect().contains(inContent), "the button lies outside the content");
    QVERIFY(page->rect().contains(QRect(save->mapTo(page, QPoint(0, 0)), save->size())));
}

// A page shorter than the screen whose third section grows by a row: every section keeps the height its
// content asks for, the sections above the change keep their place and height, the one below moves by
// what was added, and the room left stays grey below the last section.
void TestPage::shortPageKeepsItsBlocksWhenContentGrows() {
    QpTestEnvironment env;
    TallPage t(env, 4);
    QList<QWidget*> sections;
    for (QpLabel* value : t.values) sections << value->parentWidget()->parentWidget();
    // The added row is hidden at once, so the "before" layout is taken without it and showing it
    // later is the only change.
    QWidget* added = QpPage::captionRow(sections.at(2), u"备注"_s)->parentWidget();
    added->hide();
    QCoreApplication::processEvents();
    // Each section's rectangle in page coordinates, taken before and after the change.
    const auto places = [&] {
        QList<QRect> out;
        for (QWidget* s : sections) out << QRect(s->mapTo(t.page, QPoint(0, 0)), s->size());
        return out;
    };
    // True only when every section's height equals its own size hint.
    const auto ownHeights = [&] {
        for (QWidget* s : sections)
            if (s->height() != s->sizeHint().height()) return false;
        return true;
    };
    const QList<QRect> before = places();
    QVERIFY(ownHeights());
    // The last section ends more than 100 points above the page's bottom, so the page really is
    // short.
    QVERIFY(before.last().bottom() < t.page->height() - 100);

    added->show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const QList<QRect> after = places();
    QVERIFY(ownHeights());
    QCOMPARE(after.at(0), before.at(0));
    QCOMPARE(after.at(1), before.at(1));
    QCOMPARE(after.at(2).top(), before.at(2).top());
    // The growth may be larger than the row itself, for example by spacing around it, hence >= and
    // not ==.
    const int grown = after.at(2).height() - before.at(2).height();
    QVERIFY(grown >= added->height());
    // The fourth section keeps its size and moves down by exactly the growth.
    QCOMPARE(after.at(3), before.at(3).translated(0, grown));
    const QImage shown = t.page->grab().toImage();
    // 20 points below the last section, after the change, is still grey ground.
    QCOMPARE(QColor(shown.pixel(t.page->width() / 2, after.last().bottom() + 20)), QpPalette::kPageGrey);
}

void TestPage::ensureVisible() {
    QpTestEnvironment env;
    TallPage t(env);
    // Asking for the last section scrolls it fully into view; asking for the first scrolls back to
    // offset zero.
    t.page->ensureVisible(t.values.last()->parentWidget()->parentWidget());
    QVERIFY(t.lastRowShown());
    t.page->ensureVisible(t.values.first()->parentWidget()->parentWidget());
    QCOMPARE(t.page->contentOffset(), QPointF(0, 0));
}

QTEST_MAIN(TestPage)
#include "tst_page.moc"
