/*
 * Qt Test suite for the Qp control kit. Each slot builds widgets on a fresh QpTestEnvironment
 * window, drives them with simulated clicks, key events, input-method events or virtual clock
 * steps, and then compares what they show and what they report. The data-driven slots pair a _data
 * method, which fills QTest columns row by row, with a test method that QFETCHes those columns.
 * The anonymous-namespace helpers are shared between slots. Countdown checks need no real waiting:
 * they advance virtual time with QpTestEnvironment::advance and count live timers with
 * QpClock::pendingTimers.
 */
#include "QpAttributedString.h"
#include "QpButton.h"
#include "QpButtonBlock.h"
#include "QpButtonCountDown.h"
#include "QpButtonImageAbove.h"
#include "QpClock.h"
#include "QpControlBlockEvent.h"
#include "QpHud.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpLayoutConstraint.h"
#include "QpTagLabel.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpTextFieldMaxLength.h"
#include "QpViewLayout.h"
#include "QpWindow.h"
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Title shown while the countdown is idle or finished; kWait is appended after the remaining
// seconds while it counts.
const QString kTitle = u"获取验证码"_s;
const QString kWait = u"秒后重新获取"_s;

// What the countdown button shows at one moment, counted in ms from the start.
struct Shown {
    // Milliseconds since startTime. countdown() advances the clock by the gap to the previous
    // entry, so entries must be in ascending order.
    qint64 atMs;
    QString title;
    bool enabled;
};

// One step of typing into a limited field: plain keys, or an input-method event.
struct Typing {
    // Keys steps feed commit through QTest::keyClicks. Compose steps send one QInputMethodEvent
    // built from commit and preedit (see typeInto).
    enum Kind { Keys, Compose } kind;
    QString commit;    // keys typed, or the committed string
    QString preedit;   // the composition still open after the step
    // Field text expected right after this step, with any open preedit not counted.
    QString expectedText;
    QString expectedToast;   // empty: no toast shown
};

using Colors = QList<std::optional<QColor>>;
using Fonts = QList<std::optional<QFont>>;
using Styles = QList<std::optional<int>>;

// Colours compared against attribute colours and sampled pixels. kGreen and kRed are also the
// default tag colours that tags_data expects.
const QColor kGrey(153, 153, 153);
const QColor kRed(228, 57, 48);
const QColor kGreen(176, 209, 0);

// Builds a 160×36 button titled kTitle, with a red title normally and a grey one when disabled. It
// is shown so its title and enabled state can be read during a countdown.
QpButton* codeButton(QWidget* parent) {
    auto* b = new QpButton(kTitle, parent);
    b->setGeometry(20, 100, 160, 36);
    b->setTitleColor(QColor(228, 57, 48));
    b->setTitleColor(QColor(153, 153, 153), QpButton::Disabled);
    b->show();
    return b;
}

// A Keys step types character by character. A Compose step sends a single event that carries both
// the commit string and the new preedit, so a commit and a still-open composition arrive together.
void typeInto(QLineEdit* field, const Typing& step) {
    if (step.kind == Typing::Keys) {
        QTest::keyClicks(field, step.commit);
        return;
    }
    QList<QInputMethodEvent::Attribute> attributes;
    // Places the input cursor at the end of the preedit so the field treats it as an open
    // composition. An empty preedit sends no attributes, which closes the composition.
    if (!step.preedit.isEmpty())
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(step.preedit.size()), 1);
    QInputMethodEvent event(step.preedit, attributes);
    // Set only when non-empty, so a pure preedit step commits nothing.
    if (!step.commit.isEmpty()) event.setCommitString(step.commit);
    QCoreApplication::sendEvent(field, &event);
}

// The text a rich-text label shows, read back as plain text.
QString shownText(const QLabel* label) {
    // Parses the label's rich text into a document so that markup and entities collapse to what a
    // reader sees. For example, "&amp;" comes back as "&".
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText();
}

// The colour of the tag drawn at `holder` (sampled on its top edge, above the text).
QColor tagColor(QWidget* tags, QWidget* holder) {
    // The grabbed image is larger than the widget by devicePixelRatio on high-DPI screens, so
    // widget coordinates are scaled. Example: ratio 2, holder at x 30 with width 20 and y 0
    // samples pixel (80, 0).
    const QImage image = tags->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // Samples the horizontal centre of the holder on its top row, so the pixel lands on the tag
    // fill and not on text glyphs.
    const QPoint p(qRound((holder->x() + holder->width() / 2.0) * ratio), qRound(holder->y() * ratio));
    return image.pixelColor(p);
}

}  // namespace

// Registers the custom list types so QTest::addColumn and QFETCH can carry them inside QVariant
// test data.
Q_DECLARE_METATYPE(QList<Shown>)
Q_DECLARE_METATYPE(QList<Typing>)
Q_DECLARE_METATYPE(Colors)
Q_DECLARE_METATYPE(Fonts)

class TestControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buttonClosures();
    // Each *_data slot runs before its same-named test slot, and the test slot runs once per
    // newRow.
    void enlargedHitArea_data();
    void enlargedHitArea();
    void countdown_data();
    void countdown();
    void secondCountdownReplacesTheFirst();
    void countdownEndsWithItsButton();
    void lengthLimit_data();
    void lengthLimit();
    void attributedStrings_data();
    void attributedStrings();
    void attributedTextsStayPlainText();
    void labelStrings();
    void tags_data();
    void tags();
    void imageAboveTitle();
    void screenshot();
};

// Both closure kinds on one button run on a click; a later closure of one kind replaces the earlier.
void TestControls::buttonClosures() {
    // Each test gets its own environment. Widgets are parented to its window rather than owned by
    // the test.
    QpTestEnvironment env;
    auto* button = new QpButton(u"按钮"_s, env.window());
    button->setGeometry(10, 10, 100, 40);
    button->show();
    QStringList calls;
    QWidget* sender = nullptr;
    // Two TouchUpInside closures are registered through handleControlEvent. Only the later one
    // ("block") may run, so "first" must never appear in calls.
    handleControlEvent(button, QpControlEvent::TouchUpInside, [&] { calls << u"first"_s; });
    handleControlEvent(button, QpControlEvent::TouchUpInside, [&] { calls << u"block"_s; });
    // handleEvent registers a separate closure kind that also receives the sender. It must run
    // alongside the handleControlEvent closure, not replace it.
    handleEvent(button, QpControlEvent::TouchUpInside, [&](QWidget* s) {
        sender = s;
        calls << u"event"_s;
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // Sorted because the order in which the two kinds run is not part of what is checked.
    calls.sort();
    QCOMPARE(calls, QStringList({u"block"_s, u"event"_s}));
    QCOMPARE(sender, button);
}

void TestControls::enlargedHitArea_data() {
    QTest::addColumn<std::optional<qreal>>("edge");
    QTest::addColumn<int>("outside");   // points left of the button where the click lands
    QTest::addColumn<bool>("taken");
    // A 10-point enlarged edge takes a click 8 points outside but not 12. Without setEnlargeEdge
    // only clicks inside count (outside -5 lands 5 points inside), and an edge of 0 adds nothing.
    QTest::newRow("edge 10, 8 outside") << std::optional<qreal>(10) << 8 << true;
    QTest::newRow("edge 10, 12 outside") << std::optional<qreal>(10) << 12 << false;
    QTest::newRow("no edge, 8 outside") << std::optional<qreal>() << 8 << false;
    QTest::newRow("no edge, inside") << std::optional<qreal>() << -5 << true;
    QTest::newRow("edge 0, 1 outside") << std::optional<qreal>(0) << 1 << false;
}

void TestControls::enlargedHitArea() {
    QFETCH(std::optional<qreal>, edge);
    QFETCH(int, outside);
    QFETCH(bool, taken);
    QpTestEnvironment env;
    auto* host = new QWidget(env.window());
    host->setGeometry(0, 0, 375, 200);
    host->show();
    auto* button = new QpButton(u"关闭"_s, host);
    button->setGeometry(100, 50, 40, 40);
    button->show();
    if (edge) button->setEnlargeEdge(*edge);
    int clicks = 0;
    handleControlEvent(button, QpControlEvent::TouchUpInside, [&] { ++clicks; });
    // Point left of the button at its vertical middle (the button is 40 high, so y+20). With
    // outside 8 this is (92, 70) in host coordinates.
    const QPoint at(button->x() - outside, button->y() + 20);
    // childAt shows whether the host's hit test routes the point to the button. If it does, the
    // click goes to the button in its own coordinates; otherwise it goes to the host, where it
    // must not trigger the closure.
    QTest::mouseClick(host->childAt(at) == button ? static_cast<QWidget*>(button) : host, Qt::LeftButton, {},
                      host->childAt(at) == button ? button->mapFrom(host, at) : at);
    QCOMPARE(clicks, taken ? 1 : 0);
}

void TestControls::countdown_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QList<Shown>>("shown");
    // Remaining seconds show as at least two digits ("05", "09"). At 4999 ms the button still
    // reads "01"; only at 5000 ms does it return to kTitle and become enabled again.
    QTest::newRow("5 seconds") << qint64(5)
                               << QList<Shown>{{0, u"05"_s + kWait, false},
                                               {1000, u"04"_s + kWait, false},
                                               {2000, u"03"_s + kWait, false},
                                               {3000, u"02"_s + kWait, false},
                                               {4000, u"01"_s + kWait, false},
                                               {4999, u"01"_s + kWait, false},
                                               {5000, kTitle, true}};
    // Three-digit counts print every digit ("119", "100"). Once the count is over, nothing
    // changes, as the 130000 ms entry shows.
    QTest::newRow("119 seconds") << qint64(119)
                                 << QList<Shown>{{0, u"119"_s + kWait, false},
                                                 {19000, u"100"_s + kWait, false},
                                                 {20000, u"99"_s + kWait, false},
                                                 {110000, u"09"_s + kWait, false},
                                                 {118000, u"01"_s + kWait, false},
                                                 {119000, kTitle, true},
                                                 {130000, kTitle, true}};
    // A zero-second countdown leaves the button showing kTitle and enabled straight away.
    QTest::newRow("0 seconds") << qint64(0) << QList<Shown>{{0, kTitle, true}};
}

void TestControls::countdown() {
    QFETCH(qint64, seconds);
    QFETCH(QList<Shown>, shown);
    QpTestEnvironment env;
    QpButton* button = codeButton(env.window());
    startTime(button, seconds, kTitle, kWait);
    qint64 now = 0;
    for (const Shown& s : shown) {
        // Advances only by the difference, so the virtual clock lands exactly on each entry's
        // atMs. Entries 0, 1000 and 2000 advance by 0, 1000 and 1000.
        QpTestEnvironment::advance(s.atMs - now);
        now = s.atMs;
        QCOMPARE(button->currentTitle(), s.title);
        QCOMPARE(button->isEnabled(), s.enabled);
        if (s.atMs == 0) QpTestUi::screenshot(button, u"countdown_%1_start"_s.arg(seconds));
    }
    // Once finished, the countdown must have released its timer.
    QCOMPARE(QpClock::pendingTimers(), 0);
}

// Starting again while a countdown runs restarts it: one countdown, never two ticking at once.
void TestControls::secondCountdownReplacesTheFirst() {
    QpTestEnvironment env;
    QpButton* button = codeButton(env.window());
    startTime(button, 5, kTitle, kWait);
    QpTestEnvironment::advance(2000);
    QCOMPARE(button->currentTitle(), u"03"_s + kWait);
    // Restarting mid-run resets to the full count at once and keeps exactly one pending timer.
    startTime(button, 5, kTitle, kWait);
    QCOMPARE(button->currentTitle(), u"05"_s + kWait);
    QCOMPARE(QpClock::pendingTimers(), 1);
    QpTestEnvironment::advance(3000);   // where the first countdown would have ended
    QCOMPARE(button->currentTitle(), u"02"_s + kWait);
    QVERIFY(!button->isEnabled());
    // Five seconds after the restart the button is back to kTitle and enabled.
    QpTestEnvironment::advance(2000);
    QCOMPARE(button->currentTitle(), kTitle);
    QVERIFY(button->isEnabled());
    QCOMPARE(QpClock::pendingTimers(), 0);
}

void TestControls::countdownEndsWithItsButton() {
    QpTestEnvironment env;
    QpButton* button = codeButton(env.window());
    startTime(button, 119, kTitle, kWait);
    // Deleting the button must cancel its timer, which is checked before any advance. Advancing
    // past the full 119 s afterwards then has nothing to fire.
    delete button;
    QCOMPARE(QpClock::pendingTimers(), 0);
    QpTestEnvironment::advance(120000);
}

void TestControls::lengthLimit_data() {
    QTest::addColumn<quint64>("limit");
    QTest::addColumn<QList<Typing>>("steps");
    // Expected toast text for a limit of 10, compared verbatim with the toast the field raises.
    const QString toast10 = u"输入长多不能超过10"_s;
    // Ten keys fill the limit. Two more are rejected whole, the text stays the same and the toast
    // appears.
    QTest::newRow("keys past the limit")
        << quint64(10)
        << QList<Typing>{{Typing::Keys, u"abcdefghij"_s, {}, u"abcdefghij"_s, {}},
                         {Typing::Keys, u"kl"_s, {}, u"abcdefghij"_s, toast10}};
    // Nine committed characters plus an open preedit are not cut, since preedit does not count. A
    // commit that arrives together with new preedit is left over the limit. The next commit
    // without preedit trims the text to ten characters (the first nine plus 你) and toasts.
    QTest::newRow("pinyin composition")
        << quint64(10)
        << QList<Typing>{{Typing::Compose, u"一二三四五六七八九"_s, {}, u"一二三四五六七八九"_s, {}},
                         {Typing::Compose, {}, u"nihao"_s, u"一二三四五六七八九"_s, {}},
                         // Committed and composing again at once: over the limit, but left alone.
                         {Typing::Compose, u"你好"_s, u"ma"_s, u"一二三四五六七八九你好"_s, {}},
                         {Typing::Compose, u"吗"_s, {}, u"一二三四五六七八九你"_s, toast10}};
    // A preedit alone leaves the text empty; a single committed character within the limit stays.
    QTest::newRow("composition within the limit")
        << quint64(10)
        << QList<Typing>{{Typing::Compose, {}, u"ni"_s, QString(), {}},
                         {Typing::Compose, u"你"_s, {}, u"你"_s, {}}};
    // The limit counts UTF-16 units, and "ab😀" is four units because the emoji is a surrogate
    // pair. Cutting at 3 would split the pair, so the emoji is dropped whole and "ab" remains.
    QTest::newRow("limit 3, no half characters")
        << quint64(3)
        << QList<Typing>{{Typing::Compose, u"ab😀"_s, {}, u"ab"_s, u"输入长多不能超过3"_s}};
}

void TestControls::lengthLimit() {
    QFETCH(quint64, limit);
    QFETCH(QList<Typing>, steps);
    QpTestEnvironment env;
    auto* field = new QLineEdit(env.window());
    field->setGeometry(20, 80, 335, 36);
    field->show();
    field->setFocus();
    setMaxLength(field, limit);
    // maxLength reads back exactly the limit that was stored.
    QCOMPARE(maxLength(field), limit);
    for (const Typing& step : steps) {
        // Resets the toast record before each step, so lastToast reflects only this step.
        QpHud::toastMessage(QString(), nullptr);   // clears the toast shown
        typeInto(field, step);
        QCOMPARE(field->text(), step.expectedText);
        QCOMPARE(QpTestUi::lastToast(), step.expectedToast);
    }
    // The data tag, with spaces turned into underscores, names the screenshot: "keys past the
    // limit" becomes length_limit_keys_past_the_limit.
    QpTestUi::screenshot(field, u"length_limit_%1"_s.arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
}

void TestControls::attributedStrings_data() {
    QTest::addColumn<QStringList>("strings");
    QTest::addColumn<Colors>("colors");
    QTest::addColumn<QString>("expectedText");
    // Colour expected at each position of the text; none: the label's own.
    QTest::addColumn<Colors>("expected");
    // Colours apply per string: the 5 characters of "可用余额:" are grey and the 4 of "0.00" are red.
    QTest::newRow("label and amount")
        << QStringList{u"可用余额:"_s, u"0.00"_s} << Colors{kGrey, kRed}
        << u"可用余额:0.00"_s << Colors{kGrey, kGrey, kGrey, kGrey, kGrey, kRed, kRed, kRed, kRed};
    // An empty string still uses up its colour slot (kGreen) but adds no characters. Colours stay
    // aligned by index, so "12" gets the third colour, red.
    QTest::newRow("empty string skipped")
        << QStringList{u"¥"_s, QString(), u"12"_s} << Colors{kGrey, kGreen, kRed}
        << u"¥12"_s << Colors{kGrey, kRed, kRed};
    // A nullopt colour, and any string past the end of the colour list, keeps the label's own
    // colour. "人捐赠" has no third colour.
    QTest::newRow("default colour kept")
        << QStringList{u"共"_s, u"8"_s, u"人捐赠"_s} << Colors{std::nullopt, kRed}
        << u"共8人捐赠"_s << Colors{std::nullopt, kRed, std::nullopt, std::nullopt, std::nullopt};
    // Each string is searched for after the previous match. "AB" is found at index 2, so the
    // case-insensitive search does not match "ab" at 0 a second time.
    QTest::newRow("found in order, case-insensitive")
        << QStringList{u"ab"_s, u"AB"_s} << Colors{kGrey, kRed}
        << u"abAB"_s << Colors{kGrey, kGrey, kRed, kRed};
    // With only empty strings the label keeps its original text and gets no attributed text.
    QTest::newRow("only empty strings") << QStringList{QString(), QString()} << Colors{kRed} << u"原文"_s
                                        << Colors{};
}

void TestControls::attributedStrings() {
    QFETCH(QStringList, strings);
    QFETCH(Colors, colors);
    QFETCH(QString, expectedText);
    QFETCH(Colors, expected);
    QpTestEnvironment env;
    auto* label = new QpLabel(u"原文"_s, env.window());
    setAttributedStrings(label, strings, colors, {}, {});
    // An empty expected-colour list marks the case where nothing is applied.
    if (expected.isEmpty()) {
        QCOMPARE(label->text(), expectedText);
        QVERIFY(attributedText(label).isEmpty());
        return;
    }
    const QpAttributedString shown = attributedText(label);
    QCOMPARE(shown.string(), expectedText);
    // Also checks that the rendered rich text reads back to the same plain string.
    QCOMPARE(shownText(label), expectedText);
    // attributesAt is indexed by position in the joined string, one QChar per index.
    for (int i = 0; i < expected.size(); ++i) QCOMPARE(shown.attributesAt(i).color, expected.at(i));
}

// Server texts with markup, line breaks and runs of spaces are shown exactly as they are.
void TestControls::attributedTextsStayPlainText() {
    QpTestEnvironment env;
    auto* label = new QpLabel(env.window());
    // The pieces carry markup, an entity, a newline and a run of spaces. The label must show all
    // of them literally, so its rich text has to escape them.
    const QStringList pieces{u"亲爱的"_s, u"<b>张三</b>&amp;<img src=x>"_s,
                             u"\n        感谢您捐赠的"_s, u"12.00"_s, u"元善款"_s};
    QFont f16;
    f16.setPixelSize(16);
    QFont f20;
    f20.setPixelSize(20);
    // Fonts are matched to pieces by index, just like colours. Piece 0 ("亲爱的", indices 0–2) gets
    // 16 px, and index 3 opens piece 1, which gets 20 px and red.
    setAttributedStrings(label, pieces, {std::nullopt, kRed, std::nullopt, kRed}, {f16, f20}, {});
    QCOMPARE(shownText(label), pieces.join(QString()));
    const QpAttributedString s = attributedText(label);
    QCOMPARE(s.attributesAt(0).font->pixelSize(), 16);
    QCOMPARE(s.attributesAt(3).font->pixelSize(), 20);
    QCOMPARE(s.attributesAt(3).color, std::optional<QColor>(kRed));
    // The character just before "12.00" belongs to the third piece, whose colour is nullopt.
    QVERIFY(!s.attributesAt(int(s.string().indexOf(u"12.00"_s)) - 1).color);

    // The same label reused for a plain server text shows it as plain text.
    label->show();
    // A plain setText must drop the earlier attributed content and switch textFormat back to
    // plain.
    label->setText(u"<b>李四</b>"_s);
    // Forces a paint so the checks also cover the state after drawing.
    label->grab();   // drawn
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), u"<b>李四</b>"_s);
    QVERIFY(attributedText(label).isEmpty());
}

void TestControls::labelStrings() {
    QpTestEnvironment env;
    auto* label = new QpLabel(env.window());
    QFont small;
    small.setPixelSize(12);
    QFont big;
    big.setPixelSize(18);

    // The first character ("¥") is red in the small font and the rest is grey in the big font;
    // index 6 is the final "0".
    setLableString(label, u"¥128.00"_s, kRed, 1, small, kGrey, big);
    QpAttributedString s = attributedText(label);
    QCOMPARE(s.attributesAt(0).color, std::optional<QColor>(kRed));
    QCOMPARE(s.attributesAt(0).font, std::optional<QFont>(small));
    QCOMPARE(s.attributesAt(1).color, std::optional<QColor>(kGrey));
    QCOMPARE(s.attributesAt(6).font, std::optional<QFont>(big));

    // A count beyond the string length gives every character the first colour.
    setLableString(label, u"¥1"_s, kRed, 9, small, kGrey, big);   // count past the end
    QCOMPARE(attributedText(label).attributesAt(1).color, std::optional<QColor>(kRed));

    // The strikethrough covers the first five characters, independent of the colour count of 6.
    // Index 4 is struck in black with style 1 and index 5 is not. Index 7 starts "¥80.00" after
    // the space, in the tail colour.
    setTailStrikeString(label, u"¥99.00 ¥80.00"_s, kGrey, 6, small, kRed, big);
    s = attributedText(label);
    QCOMPARE(s.attributesAt(4).strikethroughStyle, std::optional<int>(1));
    QCOMPARE(s.attributesAt(4).strikethroughColor, std::optional<QColor>(QColor(Qt::black)));
    QVERIFY(!s.attributesAt(5).strikethroughStyle);
    QCOMPARE(s.attributesAt(7).color, std::optional<QColor>(kRed));

    // On a two-character string the strike is clamped to its length, so index 1 is still struck
    // even though it is past the count and takes the tail colour.
    setTailStrikeString(label, u"¥9"_s, kGrey, 1, small, kRed, big);   // shorter than five
    QCOMPARE(attributedText(label).attributesAt(1).strikethroughStyle, std::optional<int>(1));

    // This four-argument overload strikes in the given colour rather than black, and the strike
    // reaches index 5, the last character.
    setTailStrikeString(label, u"¥99.00"_s, kGrey, small);
    s = attributedText(label);
    QCOMPARE(s.attributesAt(5).strikethroughColor, std::optional<QColor>(kGrey));

    // Only the first occurrence of the key "2件" (indices 2–3) is highlighted.
    setLableString(label, u"已选2件，合计2件"_s, kGrey, small, u"2件"_s, kRed, big);
    s = attributedText(label);
    QCOMPARE(s.attributesAt(2).color, std::optional<QColor>(kRed));
    QCOMPARE(s.attributesAt(3).color, std::optional<QColor>(kRed));
    QCOMPARE(s.attributesAt(7).color, std::optional<QColor>(kGrey));   // the second "2件" stays plain

    // When the key is absent, the whole text takes the base colour.
    setLableString(label, u"合计"_s, kGrey, small, u"件"_s, kRed, big);   // key absent
    QCOMPARE(attributedText(label).attributesAt(1).color, std::optional<QColor>(kGrey));

    // The line spacing of 6 is stored on the attributed text, and the newline survives rendering.
    setParagraph(label, u"第一行\n第二行"_s, 6);
    QCOMPARE(attributedText(label).lineSpacing(), 6.0);
    QCOMPARE(shownText(label), u"第一行\n第二行"_s);
}

void TestControls::tags_data() {
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QList<bool>>("shows");
    QTest::addColumn<QList<QColor>>("colors");
    QTest::addColumn<QList<QColor>>("expected");
    const QStringList three{u"惠"_s, u"闪"_s, u"券"_s};
    const QColor blue(0, 120, 255);
    // With no colours given, each tag's colour follows its own index in tags, not its shown
    // position. Indices 0 and 2 draw green and index 1 draws red.
    QTest::newRow("yes no yes") << three << QList<bool>{true, false, true} << QList<QColor>{}
                                << QList<QColor>{kGreen, kGreen};
    QTest::newRow("yes yes no") << three << QList<bool>{true, true, false} << QList<QColor>{}
                                << QList<QColor>{kGreen, kRed};
    // A single colour is used for every shown tag.
    QTest::newRow("one colour") << three << QList<bool>{true, true, true} << QList<QColor>{blue}
                                << QList<QColor>{blue, blue, blue};
    // Tags without a flag count as hidden, so only tag 1 shows.
    QTest::newRow("fewer flags") << three << QList<bool>{false, true} << QList<QColor>{} << QList<QColor>{kRed};
    QTest::newRow("quick pay only") << QStringList{u"惠"_s, u"闪"_s} << QList<bool>{false, true}
                                    << QList<QColor>{} << QList<QColor>{kRed};
}

void TestControls::tags() {
    QFETCH(QStringList, tags);
    QFETCH(QList<bool>, shows);
    QFETCH(QList<QColor>, colors);
    QFETCH(QList<QColor>, expected);
    QpTestEnvironment env;
    auto* view = new QpTagLabel(env.window());
    view->move(20, 100);
    view->show();
    // Sets an older tag first so the test also checks that the second setTags replaces the earlier
    // holders instead of adding to them.
    view->setTags({u"旧"_s}, {true});
    view->setTags(tags, shows, colors);
    view->resize(view->sizeHint().width(), 16);   // as a layout sizes it
    QpLayoutConstraint::layoutIfNeeded(view);
    // Runs pending deleteLater calls so replaced holders are really gone before subviews are
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QWidget*> holders = QpSubviews(view);
    QpTestUi::screenshot(view, u"tags_%1"_s.arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    QCOMPARE(holders.size(), expected.size());
    for (int i = 0; i < holders.size(); ++i) {
        QWidget* holder = holders.at(i);
        QCOMPARE(holder->height(), view->height());
        // Each holder is as tall as the view and as wide as its label's preferred width plus 2.
        QCOMPARE(holder->width(), holder->findChild<QpLabel*>()->sizeHint().width() + 2);
        // Consecutive holders are 2 points apart. geometry().right() is x+width-1, so a holder
        // ending at 29 puts the next one at x 32.
        if (i > 0) QCOMPARE(holder->x(), holders.at(i - 1)->geometry().right() + 1 + 2);
        const QColor drawn = tagColor(view, holder);
        // A tolerance of 8 per channel absorbs small rendering differences in the sampled fill.
        QVERIFY2(qAbs(drawn.red() - expected.at(i).red()) < 8 && qAbs(drawn.green() - expected.at(i).green()) < 8 &&
                     qAbs(drawn.blue() - expected.at(i).blue()) < 8,
                 qPrintable(u"%1 at %2 %3"_s.arg(drawn.name()).arg(i).arg(holder->x())));
    }
}

void TestControls::imageAboveTitle() {
    // Subclass that exposes the protected rect helpers so their geometry can be checked directly.
    struct Probe : QpButtonImageAbove {
        using QpButtonImageAbove::QpButtonImageAbove;
        using QpButtonImageAbove::imageRectForContentRect;
        using QpButtonImageAbove::titleRectForContentRect;
    };
    QpTestEnvironment env;
    Probe button(u"分享"_s);
    button.setImage(QpImages::named(u"ic_share_b"_s));   // 22 × 22 points
    button.resize(60, 60);
    // The 22×22 image is centred horizontally in 60 points: (60−22)/2 = 19. The expected top of
    // 3.667 is compared through the rounded centre, so fractional placement does not matter.
    QCOMPARE(button.imageRectForContentRect(button.rect()).center(), QRectF(19, 3.667, 22, 22).toRect().center());
    const QRect title = button.titleRectForContentRect(button.rect());
    // The title starts at y 32 and spans the full 60-point width.
    QCOMPARE(title.topLeft(), QPoint(0, 32));
    QCOMPARE(title.width(), 60);
}

void TestControls::screenshot() {
    QpTestEnvironment env;
    QpWindow* window = env.window();
    auto* page = new QWidget(window);
    page->setGeometry(window->rect());
    page->setObjectName(u"page"_s);
    // Lets a plain QWidget paint its stylesheet background, so the screenshot has a white page.
    page->setAttribute(Qt::WA_StyledBackground, true);
    page->setStyleSheet(u"#page{background:white;}"_s);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(15, 40, 15, 15);
    column->setSpacing(14);

    auto* code = new QpButton(kTitle, page);
    code->setFixedSize(140, 36);
    code->setTitleColor(kRed);
    code->setTitleColor(kGrey, QpButton::Disabled);
    code->setStyleSheet(u"border:1px solid #e2e2e2;"_s);
    auto* code2 = new QpButton(kTitle, page);
    code2->setFixedSize(140, 36);
    code2->setTitleColor(kRed);
    code2->setTitleColor(kGrey, QpButton::Disabled);
    auto* codes = new QHBoxLayout;
    codes->addWidget(code);
    codes->addWidget(code2);
    codes->addStretch(1);
    column->addLayout(codes);

    auto* balance = new QpLabel(page);
    balance->setFontSize(14);
    balance->setTextColor(QColor(56, 56, 56));
    setAttributedStrings(balance, {u"可用余额:"_s, u"128.50"_s}, {std::nullopt, kRed}, {}, {});
    column->addWidget(balance);

    auto* thanks = new QpLabel(page);
    thanks->setNumberOfLines(0);
    thanks->setFontSize(14);
    thanks->setTextColor(QColor(56, 56, 56));
    QFont f16;
    f16.setPixelSize(16);
    QFont f20;
    f20.setPixelSize(20);
    setAttributedStrings(thanks,
                         {u"亲爱的"_s, u"<b>张三</b>"_s, u"\n        感谢您捐赠的"_s,
                          u"20.00"_s, u"元善款，帮助了有需要的人"_s},
                         {std::nullopt, kRed, std::nullopt, kRed}, {f16, f20}, {});
    column->addWidget(thanks);

    auto* price = new QpLabel(page);
    QFont small;
    small.setPixelSize(12);
    QFont big;
    big.setPixelSize(18);
    setTailStrikeString(price, u"¥99.0 ¥80.00"_s, kGrey, 6, small, kRed, big);
    column->addWidget(price);

    auto* total = new QpLabel(page);
    setLableString(total, u"已选2件，合计：¥160.00"_s, QColor(56, 56, 56), small, u"¥160.00"_s, kRed, big);
    column->addWidget(total);

    auto* paragraph = new QpLabel(page);
    paragraph->setNumberOfLines(0);
    setParagraph(paragraph, u"商品描述第一行，文字较长时会自动换行显示，行间距为六个点。\n第二段文字。"_s, 6);
    column->addWidget(paragraph);

    auto* tags = new QpTagLabel(page);
    tags->setFixedHeight(16);
    tags->setTags({u"惠"_s, u"闪付"_s, u"新品"_s}, {true, true, true});
    column->addWidget(tags);

    auto* above = new QHBoxLayout;
    for (const auto& [image, text] : {std::pair{u"ic_home_b"_s, u"首页"_s},
                                      std::pair{u"ic_share_b"_s, u"分享"_s},
                                      std::pair{u"ic_mx_black"_s, u"明细"_s}}) {
        auto* b = new QpButtonImageAbove(text, page);
        b->setImage(QpImages::named(image));
        b->setFontSize(12);
        b->setFixedSize(60, 60);
        above->addWidget(b);
    }
    above->addStretch(1);
    column->addLayout(above);

    auto* field = new QLineEdit(page);
    field->setPlaceholderText(u"搜索商家或商品"_s);
    column->addWidget(field);
    column->addStretch(1);
    page->show();

    // Starts a 119 s countdown and advances 110 s, so the screenshot shows it reading "09".
    startTime(code, 119, kTitle, kWait);
    QpTestEnvironment::advance(110000);
    setMaxLength(field, 10);
    // Types 13 keys into a field limited to 10; only the first ten stay.
    QTest::keyClicks(field, u"abcdefghijklm"_s);
    QCOMPARE(field->text(), u"abcdefghij"_s);
    QpTestUi::screenshot(page, u"controls"_s);
}

// Generates main() to run every private slot. The .moc include supplies the meta-object, because
// the class is declared in this .cpp.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
