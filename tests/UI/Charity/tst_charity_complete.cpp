// The donation thank-you page: its texts for a first and a returning donor, its bar and the way to
// the donations list.
#include "../Screen/QpScreenTestKit.h"
#include "QpApiCharity.h"
#include "QpAttributedString.h"
#include "QpButton.h"
#include "QpCharityComplete.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpModelMapper.h"
#include "QpModelPayDonateBack.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpTestApp.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// Wraps the given body in an envelope whose head carries status 200 and maps it into the model;
// the page later receives this model under its "donateBack" input.
QpModelRef<QpModelPayDonateBack> answer(const QJsonObject& body) {
    const QJsonObject envelope{{u"head"_s, QJsonObject{{u"status"_s, 200}}}, {u"body"_s, body}};
    return QpModelMapper::fromJson<QpModelPayDonateBack>(envelope);
}
}  // namespace

class TestCharityComplete : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thanks_data();
    void thanks();
    void myDonations();
};

// Two decimals are always shown (50 gives "50.00", 100.5 gives "100.50", 0.1 gives "0.10"). A
// donationCount of 0 or 1 gets the first message and the "rect-32" badge, and 2 gets the other
// pair. A body without count or name behaves like count 0 and leaves the name empty.
void TestCharityComplete::thanks_data() {
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("badge");
    const QString first = u"欢迎您成为我们的公益合伙人"_s, again = u"用心点燃希望，用爱撒播人间"_s;
    QTest::newRow("count 0") << QJsonObject{{"userFullName", "林晓雨"}, {"amount", 50}, {"donationCount", 0}}
                             << u"亲爱的林晓雨\n        感谢您捐赠的50.00元善款，帮助了有需要的人"_s << first << u"rect-32"_s;
    QTest::newRow("count 1") << QJsonObject{{"userFullName", "林晓雨"}, {"amount", 100.5}, {"donationCount", 1}}
                             << u"亲爱的林晓雨\n        感谢您捐赠的100.50元善款，帮助了有需要的人"_s << first << u"rect-32"_s;
    QTest::newRow("count 2") << QJsonObject{{"userFullName", "周哲"}, {"amount", 0.1}, {"donationCount", 2}}
                             << u"亲爱的周哲\n        感谢您捐赠的0.10元善款，帮助了有需要的人"_s << again << u"cezi_bg_tw"_s;
    QTest::newRow("missing count and name") << QJsonObject{{"amount", 20}}
                                            << u"亲爱的\n        感谢您捐赠的20.00元善款，帮助了有需要的人"_s << first << u"rect-32"_s;
}

void TestCharityComplete::thanks() {
    QFETCH(QJsonObject, body);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, badge);
    QpTestEnvironment env;
    // A plain TestScreen is the stack's root, so the page is pushed onto a stack and is never its
    // root.
    auto* nav = new QpNavigationController(new TestScreen(u"公益"_s));
    env.window()->setRootViewController(nav);
    QpViewController* screen = QpScreenRegistry::instantiate(u"Charity"_s, u"QpCharityComplete"_s);
    // Inputs are set before the push so the page already has its answer when it appears.
    QVERIFY(QpSetScreenInputs(screen, {{u"donateBack"_s, QVariant::fromValue(answer(body))}}));
    nav->pushViewController(screen, true);
    // Lets the push and the page's appearance run before anything is read.
    QCoreApplication::processEvents();
    auto* page = qobject_cast<QpCharityComplete*>(screen);
    QVERIFY(page);

    const QpAttributedString result = attributedText(page->ibResult());
    QCOMPARE(result.string(), text);
    const QString name = body.value("userFullName").toString();
    // "亲爱的" fills positions 0–2, so position 3 is the name's first character. With an empty name
    // it would be the newline, so the red, 20-pixel check runs only when a name was sent.
    if (!name.isEmpty()) {
        QCOMPARE(result.attributesAt(3).color, std::optional<QColor>(QpPalette::kBrandRed));   // the name
        QCOMPARE(result.attributesAt(3).font->pixelSize(), 20);
    }
    QCOMPARE(result.attributesAt(0).font->pixelSize(), 16);   // "亲爱的"
    // Adding the three characters of "捐赠的" lands on the amount's first digit. In "count 0", "捐"
    // sits at 18 (six characters of greeting and name, the newline, eight spaces, then "感谢您"), so
    // amountAt is 21, the "5" of "50.00".
    const int amountAt = int(text.indexOf(u"捐赠的"_s)) + 3;
    QCOMPARE(result.attributesAt(amountAt).color, std::optional<QColor>(QpPalette::kBrandRed));
    QCOMPARE(page->ibMessage()->text(), message);
    QCOMPARE(page->partnerImageName(), badge);
    // A transparent bar, no back item, and no back swipe while the page is shown.
    QCOMPARE(page->naviAlpha(), 0.0);
    QVERIFY(!nav->interactivePopGestureRecognizer()->isEnabled());
    QCOMPARE(page->ibMenu()->title(), u"查看我的捐赠"_s);
    // The shot's name comes from the data tag with spaces replaced, e.g. "payret-charity-count-0".
    QpTestUi::screenshot(env.window(), u"payret-charity-%1"_s.arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));
    QP_VERIFY_SHOWN_TEXTS(env.window());
}

// "查看我的捐赠" opens the donations list, which asks for the donations; the back swipe works again
// there and the stack's own gesture delegate is back.
void TestCharityComplete::myDonations() {
    // QpTestApp brings the fake server that the donations list asks once the page is left.
    QpTestApp app;
    // The donations list's request is answered with a total of 90 and no entries.
    app.server().answerStatus(QpApiCharity::kMyPublicWelfare.path(), 200,
                              {{"userFullName", u"林晓雨"_s}, {"donationAmount", 90}, {"list", QJsonArray{}}});
    auto* nav = new QpNavigationController(new TestScreen(u"公益"_s));
    app.env().window()->setRootViewController(nav);
    QpViewController* screen = QpScreenRegistry::instantiate(u"Charity"_s, u"QpCharityComplete"_s);
    // A count of 3 puts this page on the returning-donor branch; the body has no amount or name.
    QVERIFY(QpSetScreenInputs(screen, {{u"donateBack"_s, QVariant::fromValue(answer({{"donationCount", 3}}))}}));
    nav->pushViewController(screen, true);
    QCoreApplication::processEvents();
    auto* page = qobject_cast<QpCharityComplete*>(screen);
    QVERIFY(page);
    // While the thank-you page is on top, it is the delegate of the stack's back-swipe recognizer.
    QCOMPARE(nav->interactivePopGestureRecognizer()->delegate(), static_cast<QpGestureRecognizerDelegate*>(page));
    // A real click on the menu button, not a direct call, so the button's wiring is exercised too.
    QTest::mouseClick(page->ibMenu(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(QpScreenHasName(nav->topViewController(), u"QpCharityMyListViewController"_s));
    QVERIFY(nav->interactivePopGestureRecognizer()->isEnabled());
    QCOMPARE(nav->interactivePopGestureRecognizer()->delegate(), nullptr);
    // The list's appearance must have produced exactly the one scripted request before its texts
    // are read.
    QVERIFY(app.waitForRequests(1, QpApiCharity::kMyPublicWelfare.path()));
    QVERIFY(app.waitForIdle());
    // The list writes the total with two decimals, and its sentence uses a half-width comma,
    // unlike the thank-you page's full-width one.
    QVERIFY(QpTestUi::visibleTexts(nav->topViewController()).contains(u"感谢您捐赠的90.00元善款,帮助了有需要的人"_s));
}

QTEST_MAIN(TestCharityComplete)
#include "tst_charity_complete.moc"
