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

namespace {

const QString kTitle = QStringLiteral("获取验证码");
const QString kWait = QStringLiteral("秒后重新获取");

// What the countdown button shows at one moment, counted in ms from the start.
struct Shown {
    qint64 atMs;
    QString title;
    bool enabled;
};

// One step of typing into a limited field: plain keys, or an input-method event.
struct Typing {
    enum Kind { Keys, Compose } kind;
    QString commit;    // keys typed, or the committed string
    QString preedit;   // the composition still open after the step
    QString expectedText;
    QString expectedToast;   // empty: no toast shown
};

using Colors = QList<std::optional<QColor>>;
using Fonts = QList<std::optional<QFont>>;
using Styles = QList<std::optional<int>>;

const QColor kGrey(153, 153, 153);
const QColor kRed(228, 57, 48);
const QColor kGreen(176, 209, 0);

QpButton* codeButton(QWidget* parent) {
    auto* b = new QpButton(kTitle, parent);
    b->setGeometry(20, 100, 160, 36);
    b->setTitleColor(QColor(228, 57, 48));
    b->setTitleColor(QColor(153, 153, 153), QpButton::Disabled);
    b->show();
    return b;
}

void typeInto(QLineEdit* field, const Typing& step) {
    if (step.kind == Typing::Keys) {
        QTest::keyClicks(field, step.commit);
        return;
    }
    QList<QInputMethodEvent::Attribute> attributes;
    if (!step.preedit.isEmpty())
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(step.preedit.size()), 1);
    QInputMethodEvent event(step.preedit, attributes);
    if (!step.commit.isEmpty()) event.setCommitString(step.commit);
    QCoreApplication::sendEvent(field, &event);
}

// The text a rich-text label shows, read back as plain text.
QString shownText(const QLabel* label) {
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText();
}

// The colour of the tag drawn at `holder` (sampled on its top edge, above the text).
QColor tagColor(QWidget* tags, QWidget* holder) {
    const QImage image = tags->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QPoint p(qRound((holder->x() + holder->width() / 2.0) * ratio), qRound(holder->y() * ratio));
    return image.pixelColor(p);
}

}  // namespace

Q_DECLARE_METATYPE(QList<Shown>)
Q_DECLARE_METATYPE(QList<Typing>)
Q_DECLARE_METATYPE(Colors)
Q_DECLARE_METATYPE(Fonts)

class TestControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buttonClosures();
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
    QpTestEnvironment env;
    auto* button = new QpButton(QStringLiteral("按钮"), env.window());
    button->setGeometry(10, 10, 100, 40);
    button->show();
    QStringList calls;
    QWidget* sender = nullptr;
    handleControlEvent(button, QpControlEvent::TouchUpInside, [&] { calls << QStringLiteral("first"); });
    handleControlEvent(button, QpControlEvent::TouchUpInside, [&] { calls << QStringLiteral("block"); });
    handleEvent(button, QpControlEvent::TouchUpInside, [&](QWidget* s) {
        sender = s;
        calls << QStringLiteral("event");
    });
    QTest::mouseClick(button, Qt::LeftButton);
    calls.sort();
    QCOMPARE(calls, QStringList({QStringLiteral("block"), QStringLiteral("event")}));
    QCOMPARE(sender, button);
}

void TestControls::enlargedHitArea_data() {
    QTest::addColumn<std::optional<qreal>>("edge");
    QTest::addColumn<int>("outside");   // points left of the button where the click lands
    QTest::addColumn<bool>("taken");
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
    auto* button = new QpButton(QStringLiteral("关闭"), host);
    button->setGeometry(100, 50, 40, 40);
    button->show();
    if (edge) button->setEnlargeEdge(*edge);
    int clicks = 0;
    handleControlEvent(button, QpControlEvent::TouchUpInside, [&] { ++clicks; });
    const QPoint at(button->x() - outside, button->y() + 20);
    QTest::mouseClick(host->childAt(at) == button ? static_cast<QWidget*>(button) : host, Qt::LeftButton, {},
                      host->childAt(at) == button ? button->mapFrom(host, at) : at);
    QCOMPARE(clicks, taken ? 1 : 0);
}

void TestControls::countdown_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QList<Shown>>("shown");
    QTest::newRow("5 seconds") << qint64(5)
                               << QList<Shown>{{0, QStringLiteral("05") + kWait, false},
                                               {1000, QStringLiteral("04") + kWait, false},
                                               {2000, QStringLiteral("03") + kWait, false},
                                               {3000, QStringLiteral("02") + kWait, false},
                                               {4000, QStringLiteral("01") + kWait, false},
                                               {4999, QStringLiteral("01") + kWait, false},
                                               {5000, kTitle, true}};
    QTest::newRow("119 seconds") << qint64(119)
                                 << QList<Shown>{{0, QStringLiteral("119") + kWait, false},
                                                 {19000, QStringLiteral("100") + kWait, false},
                                                 {20000, QStringLiteral("99") + kWait, false},
                                                 {110000, QStringLiteral("09") + kWait, false},
                                                 {118000, QStringLiteral("01") + kWait, false},
                                                 {119000, kTitle, true},
                                                 {130000, kTitle, true}};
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
        QpTestEnvironment::advance(s.atMs - now);
        now = s.atMs;
        QCOMPARE(button->currentTitle(), s.title);
        QCOMPARE(button->isEnabled(), s.enabled);
        if (s.atMs == 0) QpTestUi::screenshot(button, QStringLiteral("countdown_%1_start").arg(seconds));
    }
    QCOMPARE(QpClock::pendingTimers(), 0);
}

// Starting again while a countdown runs restarts it: one countdown, never two ticking at once.
void TestControls::secondCountdownReplacesTheFirst() {
    QpTestEnvironment env;
    QpButton* button = codeButton(env.window());
    startTime(button, 5, kTitle, kWait);
    QpTestEnvironment::advance(2000);
    QCOMPARE(button->currentTitle(), QStringLiteral("03") + kWait);
    startTime(button, 5, kTitle, kWait);
    QCOMPARE(button->currentTitle(), QStringLiteral("05") + kWait);
    QCOMPARE(QpClock::pendingTimers(), 1);
    QpTestEnvironment::advance(3000);   // where the first countdown would have ended
    QCOMPARE(button->currentTitle(), QStringLiteral("02") + kWait);
    QVERIFY(!button->isEnabled());
    QpTestEnvironment::advance(2000);
    QCOMPARE(button->currentTitle(), kTitle);
    QVERIFY(button->isEnabled());
    QCOMPARE(QpClock::pendingTimers(), 0);
}

void TestControls::countdownEndsWithItsButton() {
    QpTestEnvironment env;
    QpButton* button = codeButton(env.window());
    startTime(button, 119, kTitle, kWait);
    delete button;
    QCOMPARE(QpClock::pendingTimers(), 0);
    QpTestEnvironment::advance(120000);
}

void TestControls::lengthLimit_data() {
    QTest::addColumn<quint64>("limit");
    QTest::addColumn<QList<Typing>>("steps");
    const QString toast10 = QStringLiteral("输入长多不能超过10");
    QTest::newRow("keys past the limit")
        << quint64(10)
        << QList<Typing>{{Typing::Keys, QStringLiteral("abcdefghij"), {}, QStringLiteral("abcdefghij"), {}},
                         {Typing::Keys, QStringLiteral("kl"), {}, QStringLiteral("abcdefghij"), toast10}};
    QTest::newRow("pinyin composition")
        << quint64(10)
        << QList<Typing>{{Typing::Compose, QStringLiteral("一二三四五六七八九"), {}, QStringLiteral("一二三四五六七八九"), {}},
                         {Typing::Compose, {}, QStringLiteral("nihao"), QStringLiteral("一二三四五六七八九"), {}},
                         // Committed and composing again at once: over the limit, but left alone.
                         {Typing::Compose, QStringLiteral("你好"), QStringLiteral("ma"), QStringLiteral("一二三四五六七八九你好"), {}},
                         {Typing::Compose, QStringLiteral("吗"), {}, QStringLiteral("一二三四五六七八九你"), toast10}};
    QTest::newRow("composition within the limit")
        << quint64(10)
        << QList<Typing>{{Typing::Compose, {}, QStringLiteral("ni"), QString(), {}},
                         {Typing::Compose, QStringLiteral("你"), {}, QStringLiteral("你"), {}}};
    QTest::newRow("limit 3, no half characters")
        << quint64(3)
        << QList<Typing>{{Typing::Compose, QStringLiteral("ab😀"), {}, QStringLiteral("ab"), QStringLiteral("输入长多不能超过3")}};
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
    QCOMPARE(maxLength(field), limit);
    for (const Typing& step : steps) {
        QpHud::toastMessage(QString(), nullptr);   // clears the toast shown
        typeInto(field, step);
        QCOMPARE(field->text(), step.expectedText);
        QCOMPARE(QpTestUi::lastToast(), step.expectedToast);
    }
    QpTestUi::screenshot(field, QStringLiteral("length_limit_%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
}

void TestControls::attributedStrings_data() {
    QTest::addColumn<QStringList>("strings");
    QTest::addColumn<Colors>("colors");
    QTest::addColumn<QString>("expectedText");
    // Colour expected at each position of the text; none: the label's own.
    QTest::addColumn<Colors>("expected");
    QTest::newRow("label and amount")
        << QStringList{QStringLiteral("可用余额:"), QStringLiteral("0.00")} << Colors{kGrey, kRed}
        << QStringLiteral("可用余额:0.00") << Colors{kGrey, kGrey, kGrey, kGrey, kGrey, kRed, kRed, kRed, kRed};
    QTest::newRow("empty string skipped")
        << QStringList{QStringLiteral("¥"), QString(), QStringLiteral("12")} << Colors{kGrey, kGreen, kRed}
        << QStringLiteral("¥12") << Colors{kGrey, kRed, kRed};
    QTest::newRow("default colour kept")
        << QStringList{QStringLiteral("共"), QStringLiteral("8"), QStringLiteral("人捐赠")} << Colors{std::nullopt, kRed}
        << QStringLiteral("共8人捐赠") << Colors{std::nullopt, kRed, std::nullopt, std::nullopt, std::nullopt};
    QTest::newRow("found in order, case-insensitive")
        << QStringList{QStringLiteral("ab"), QStringLiteral("AB")} << Colors{kGrey, kRed}
        << QStringLiteral("abAB") << Colors{kGrey, kGrey, kRed, kRed};
    QTest::newRow("only empty strings") << QStringList{QString(), QString()} << Colors{kRed} << QStringLiteral("原文")
                                        << Colors{};
}

void TestControls::attributedStrings() {
    QFETCH(QStringList, strings);
    QFETCH(Colors, colors);
    QFETCH(QString, expectedText);
    QFETCH(Colors, expected);
    QpTestEnvironment env;
    auto* label = new QpLabel(QStringLiteral("原文"), env.window());
    setAttributedStrings(label, strings, colors, {}, {});
    if (expected.isEmpty()) {
        QCOMPARE(label->text(), expectedText);
        QVERIFY(attributedText(label).isEmpty());
        return;
    }
    const QpAttributedString shown = attributedText(label);
    QCOMPARE(shown.string(), expectedText);
    QCOMPARE(shownText(label), expectedText);
    for (int i = 0; i < expected.size(); ++i) QCOMPARE(shown.attributesAt(i).color, expected.at(i));
}

// Server texts with markup, line breaks and runs of spaces are shown exactly as they are.
void TestControls::attributedTextsStayPlainText() {
    QpTestEnvironment env;
    auto* label = new QpLabel(env.window());
    const QStringList pieces{QStringLiteral("亲爱的"), QStringLiteral("<b>张三</b>&amp;<img src=x>"),
                             QStringLiteral("\n        感谢您捐赠的"), QStringLiteral("12.00"), QStringLiteral("元善款")};
    QFont f16;
    f16.setPixelSize(16);
    QFont f20;
    f20.setPixelSize(20);
    setAttributedStrings(label, pieces, {std::nullopt, kRed, std::nullopt, kRed}, {f16, f20}, {});
    QCOMPARE(shownText(label), pieces.join(QString()));
    const QpAttributedString s = attributedText(label);
    QCOMPARE(s.attributesAt(0).font->pixelSize(), 16);
    QCOMPARE(s.attributesAt(3).font->pixelSize(), 20);
    QCOMPARE(s.attributesAt(3).color, std::optional<QColor>(kRed));
    QVERIFY(!s.attributesAt(int(s.string().indexOf(QStringLiteral("12.00"))) - 1).color);

    // The same label reused for a plain server text shows it as plain text.
    label->show();
    label->setText(QStringLiteral("<b>李四</b>"));
    label->grab();   // drawn
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QStringLiteral("<b>李四</b>"));
    QVERIFY(attributedText(label).isEmpty());
}

void TestControls::labelStrings() {
    QpTestEnvironment env;
    auto* label = new QpLabel(env.window());
    QFont small;
    small.setPixelSize(12);
    QFont big;
    big.setPixelSize(18);

    setLableString(label, QStringLiteral("¥128.00"), kRed, 1, small, kGrey, big);
    QpAttributedString s = attributedText(label);
    QCOMPARE(s.attributesAt(0).color, std::optional<QColor>(kRed));
    QCOMPARE(s.attributesAt(0).font, std::optional<QFont>(small));
    QCOMPARE(s.attributesAt(1).color, std::optional<QColor>(kGrey));
    QCOMPARE(s.attributesAt(6).font, std::optional<QFont>(big));

    setLableString(label, QStringLiteral("¥1"), kRed, 9, small, kGrey, big);   // count past the end
    QCOMPARE(attributedText(label).attributesAt(1).color, std::optional<QColor>(kRed));

    setTailStrikeString(label, QStringLiteral("¥99.00 ¥80.00"), kGrey, 6, small, kRed, big);
    s = attributedText(label);
    QCOMPARE(s.attributesAt(4).strikethroughStyle, std::optional<int>(1));
    QCOMPARE(s.attributesAt(4).strikethroughColor, std::optional<QColor>(QColor(Qt::black)));
    QVERIFY(!s.attributesAt(5).strikethroughStyle);
    QCOMPARE(s.attributesAt(7).color, std::optional<QColor>(kRed));

    setTailStrikeString(label, QStringLiteral("¥9"), kGrey, 1, small, kRed, big);   // shorter than five
    QCOMPARE(attributedText(label).attributesAt(1).strikethroughStyle, std::optional<int>(1));

    setTailStrikeString(label, QStringLiteral("¥99.00"), kGrey, small);
    s = attributedText(label);
    QCOMPARE(s.attributesAt(5).strikethroughColor, std::optional<QColor>(kGrey));

    setLableString(label, QStringLiteral("已选2件，合计2件"), kGrey, small, QStringLiteral("2件"), kRed, big);
    s = attributedText(label);
    QCOMPARE(s.attributesAt(2).color, std::optional<QColor>(kRed));
    QCOMPARE(s.attributesAt(3).color, std::optional<QColor>(kRed));
    QCOMPARE(s.attributesAt(7).color, std::optional<QColor>(kGrey));   // the second "2件" stays plain

    setLableString(label, QStringLiteral("合计"), kGrey, small, QStringLiteral("件"), kRed, big);   // key absent
    QCOMPARE(attributedText(label).attributesAt(1).color, std::optional<QColor>(kGrey));

    setParagraph(label, QStringLiteral("第一行\n第二行"), 6);
    QCOMPARE(attributedText(label).lineSpacing(), 6.0);
    QCOMPARE(shownText(label), QStringLiteral("第一行\n第二行"));
}

void TestControls::tags_data() {
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QList<bool>>("shows");
    QTest::addColumn<QList<QColor>>("colors");
    QTest::addColumn<QList<QColor>>("expected");
    const QStringList three{QStringLiteral("惠"), QStringLiteral("闪"), QStringLiteral("券")};
    const QColor blue(0, 120, 255);
    QTest::newRow("yes no yes") << three << QList<bool>{true, false, true} << QList<QColor>{}
                                << QList<QColor>{kGreen, kGreen};
    QTest::newRow("yes yes no") << three << QList<bool>{true, true, false} << QList<QColor>{}
                                << QList<QColor>{kGreen, kRed};
    QTest::newRow("one colour") << three << QList<bool>{true, true, true} << QList<QColor>{blue}
                                << QList<QColor>{blue, blue, blue};
    QTest::newRow("fewer flags") << three << QList<bool>{false, true} << QList<QColor>{} << QList<QColor>{kRed};
    QTest::newRow("quick pay only") << QStringList{QStringLiteral("惠"), QStringLiteral("闪")} << QList<bool>{false, true}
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
    view->setTags({QStringLiteral("旧")}, {true});
    view->setTags(tags, shows, colors);
    view->resize(view->sizeHint().width(), 16);   // as a layout sizes it
    QpLayoutConstraint::layoutIfNeeded(view);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QWidget*> holders = QpSubviews(view);
    QpTestUi::screenshot(view, QStringLiteral("tags_%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    QCOMPARE(holders.size(), expected.size());
    for (int i = 0; i < holders.size(); ++i) {
        QWidget* holder = holders.at(i);
        QCOMPARE(holder->height(), view->height());
        QCOMPARE(holder->width(), holder->findChild<QpLabel*>()->sizeHint().width() + 2);
        if (i > 0) QCOMPARE(holder->x(), holders.at(i - 1)->geometry().right() + 1 + 2);
        const QColor drawn = tagColor(view, holder);
        QVERIFY2(qAbs(drawn.red() - expected.at(i).red()) < 8 && qAbs(drawn.green() - expected.at(i).green()) < 8 &&
                     qAbs(drawn.blue() - expected.at(i).blue()) < 8,
                 qPrintable(QStringLiteral("%1 at %2 %3").arg(drawn.name()).arg(i).arg(holder->x())));
    }
}

void TestControls::imageAboveTitle() {
    struct Probe : QpButtonImageAbove {
        using QpButtonImageAbove::QpButtonImageAbove;
        using QpButtonImageAbove::imageRectForContentRect;
        using QpButtonImageAbove::titleRectForContentRect;
    };
    QpTestEnvironment env;
    Probe button(QStringLiteral("分享"));
    button.setImage(QpImages::named(QStringLiteral("ic_share_b")));   // 22 × 22 points
    button.resize(60, 60);
    QCOMPARE(button.imageRectForContentRect(button.rect()).center(), QRectF(19, 3.667, 22, 22).toRect().center());
    const QRect title = button.titleRectForContentRect(button.rect());
    QCOMPARE(title.topLeft(), QPoint(0, 32));
    QCOMPARE(title.width(), 60);
}

void TestControls::screenshot() {
    QpTestEnvironment env;
    QpWindow* window = env.window();
    auto* page = new QWidget(window);
    page->setGeometry(window->rect());
    page->setObjectName(QStringLiteral("page"));
    page->setAttribute(Qt::WA_StyledBackground, true);
    page->setStyleSheet(QStringLiteral("#page{background:white;}"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(15, 40, 15, 15);
    column->setSpacing(14);

    auto* code = new QpButton(kTitle, page);
    code->setFixedSize(140, 36);
    code->setTitleColor(kRed);
    code->setTitleColor(kGrey, QpButton::Disabled);
    code->setStyleSheet(QStringLiteral("border:1px solid #e2e2e2;"));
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
    setAttributedStrings(balance, {QStringLiteral("可用余额:"), QStringLiteral("128.50")}, {std::nullopt, kRed}, {}, {});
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
                         {QStringLiteral("亲爱的"), QStringLiteral("<b>张三</b>"), QStringLiteral("\n        感谢您捐赠的"),
                          QStringLiteral("20.00"), QStringLiteral("元善款，帮助了有需要的人")},
                         {std::nullopt, kRed, std::nullopt, kRed}, {f16, f20}, {});
    column->addWidget(thanks);

    auto* price = new QpLabel(page);
    QFont small;
    small.setPixelSize(12);
    QFont big;
    big.setPixelSize(18);
    setTailStrikeString(price, QStringLiteral("¥99.0 ¥80.00"), kGrey, 6, small, kRed, big);
    column->addWidget(price);

    auto* total = new QpLabel(page);
    setLableString(total, QStringLiteral("已选2件，合计：¥160.00"), QColor(56, 56, 56), small, QStringLiteral("¥160.00"), kRed, big);
    column->addWidget(total);

    auto* paragraph = new QpLabel(page);
    paragraph->setNumberOfLines(0);
    setParagraph(paragraph, QStringLiteral("商品描述第一行，文字较长时会自动换行显示，行间距为六个点。\n第二段文字。"), 6);
    column->addWidget(paragraph);

    auto* tags = new QpTagLabel(page);
    tags->setFixedHeight(16);
    tags->setTags({QStringLiteral("惠"), QStringLiteral("闪付"), QStringLiteral("新品")}, {true, true, true});
    column->addWidget(tags);

    auto* above = new QHBoxLayout;
    for (const auto& [image, text] : {std::pair{QStringLiteral("ic_home_b"), QStringLiteral("首页")},
                                      std::pair{QStringLiteral("ic_share_b"), QStringLiteral("分享")},
                                      std::pair{QStringLiteral("ic_mx_black"), QStringLiteral("明细")}}) {
        auto* b = new QpButtonImageAbove(text, page);
        b->setImage(QpImages::named(image));
        b->setFontSize(12);
        b->setFixedSize(60, 60);
        above->addWidget(b);
    }
    above->addStretch(1);
    column->addLayout(above);

    auto* field = new QLineEdit(page);
    field->setPlaceholderText(QStringLiteral("搜索商家或商品"));
    column->addWidget(field);
    column->addStretch(1);
    page->show();

    startTime(code, 119, kTitle, kWait);
    QpTestEnvironment::advance(110000);
    setMaxLength(field, 10);
    QTest::keyClicks(field, QStringLiteral("abcdefghijklm"));
    QCOMPARE(field->text(), QStringLiteral("abcdefghij"));
    QpTestUi::screenshot(page, QStringLiteral("controls"));
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
