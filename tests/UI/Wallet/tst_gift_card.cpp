// The gift card page and its success page: what the card answer leads to, the claim, and the way back.
#include "../Screen/QpScreenTestKit.h"
#include "QpApiGiftCard.h"
#include "QpButton.h"
#include "QpGiftCardViewController.h"
#include "QpGiftTradeSuccessViewController.h"
#include "QpLabel.h"
#include "QpModelMapper.h"
#include "QpNavigationController.h"
#include "QpScreenLookup.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWindow.h"

#include <QtTest>
#include <memory>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// The fake server keys its scripted answers and recorded requests by path, so each answerStatus
// call below scripts one endpoint: the card lookup here, the claim in kClaim.
const QString kCard = QpApiGiftCard::kGetGiftCard.path();
const QString kClaim = QpApiGiftCard::kUseGiftCard.path();
// The card id and password the scan carries. The tests expect both the card lookup and the claim
// to send exactly this object as their body.
const QJsonObject kPair{{"giftCardId", "GC20240001"}, {"password", "662781"}};
const QJsonObject kCardBody{{"giftCard", QJsonObject{{"cardName", "禾木咖啡礼品卡"},
                                                     {"userDescription", "领取后存入企业卡券，可在禾木咖啡全国门店使用。"},
                                                     {"displayAmount", "100.00"},
                                                     {"displayUnit", "元"}}}};
// The answer for a card someone has already claimed. Its message and amount reappear on the
// success page, with the amount joined to its unit: "50.00" and "元" show as "50.00元".
const QJsonObject kUsed{{"message", "该礼品卡已被领取"}, {"displayAmount", "50.00"}, {"displayUnit", "元"}};

// Builds the scan result the gift card page is opened with: head status 200, and a body of type 30
// holding kPair. It is mapped by the same mapper used for server answers, so the page gets the
// model type it would get in use.
QpModelRef<QpModelQRDetail> scanned() {
    return QpModelMapper::fromJson<QpModelQRDetail>(
        QJsonObject{{"head", QJsonObject{{"status", 200}}}, {"body", QJsonObject{{"qrcodeTypeId", 30}, {"giftCard", kPair}}}});
}

// One tab stack whose root is "首页", with "门店" above it: the screen shown before the scan.
struct Stage {
    // Declared first, so the window and the fake server exist before the constructor builds the
    // stack on them.
    std::unique_ptr<QpTestApp> app = std::make_unique<QpTestApp>();
    QpNavigationController* nav = nullptr;
    TestRootFrame* frame = nullptr;

    // The frame becomes the window's root before "门店" is pushed without animation. Every test
    // therefore starts with two screens on the stack, and the gift page makes three.
    Stage() {
        nav = new QpNavigationController(new TestScreen(u"首页"_s));
        frame = new TestRootFrame({nav});
        app->env().window()->setRootViewController(frame);
        nav->pushViewController(new TestScreen(u"门店"_s), false);
    }
    // Pushes the gift page without animation and passes the scan under "qrDetail". With wait
    // false, the page comes back before its lookup is answered, which claimBeforeTheAnswer needs.
    // The QPointer turns null once the page is deleted after a card answer replaces it.
    QPointer<QpGiftCardViewController> open(bool wait = true) {
        QPointer<QpGiftCardViewController> page = qobject_cast<QpGiftCardViewController*>(
            QpPushScreen(nav, QpScreens::GiftCard, {{u"qrDetail"_s, QVariant::fromValue(scanned())}}, false));
        if (wait) settle();
        return page;
    }
    // Drains posted events and waits for the test app to go idle. Advancing the test clock by zero
    // fires the timers that are due now, and the last drain delivers the events those timers
    // posted.
    void settle() {
        QCoreApplication::processEvents();
        app->waitForIdle();
        QpTestEnvironment::advance(0);
        QCoreApplication::processEvents();
    }
    QpViewController* top() const { return nav->topViewController(); }
};
}  // namespace

class TestGiftCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheCard();
    void answerLeadsTo_data();
    void answerLeadsTo();
    void claim();
    void claimBeforeTheAnswer();
    void failedClaimKeepsThePage();
    void successPageButtons();
};

void TestGiftCard::showsTheCard() {
    Stage stage;
    stage.app->server().answerStatus(kCard, 200, kCardBody);
    QpGiftCardViewController* page = stage.open();
    QVERIFY(page);
    QCOMPARE(stage.app->server().lastRequest(kCard).bodyObject(), kPair);
    QCOMPARE(page->priceLable()->text(), u"100.00元"_s);
    QCOMPARE(page->cardNameLable()->text(), u"禾木咖啡礼品卡"_s);
    QCOMPARE(page->ruleLable()->text(), u"领取后存入企业卡券，可在禾木咖啡全国门店使用。"_s);
    // The sections grow on the next turns of the event loop, as after the answer in the application.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Shown whole in the window, in reading order: a label laid below its page's content is drawn nowhere.
    for (QWidget* label : {(QWidget*)page->cardNameLable(), (QWidget*)page->priceLable(), (QWidget*)page->ruleLable(),
                           (QWidget*)page->fetchBtn()})
        QVERIFY2(QpShownCheck::shownWhole(label), qPrintable(label->objectName() + u": "_s + QpShownCheck::whyNotWhole(label)));
    // Each widget's offset from the page's top, so the order checks below hold however deeply the
    // labels are nested.
    const auto top = [page](QWidget* w) { return w->mapTo(page, QPoint()).y(); };
    QVERIFY(top(page->cardNameLable()) < top(page->priceLable()));
    QVERIFY(top(page->priceLable()) < top(page->ruleLable()));
    // The rule text's bottom edge may touch the claim button's top but must not pass it.
    QVERIFY(top(page->ruleLable()) + page->ruleLable()->height() <= top(page->fetchBtn()));
    // An empty list means the page shows no label with its text cut off.
    QCOMPARE(QpShownCheck::cutLabels(page), QStringList());
    QpTestUi::screenshot(stage.app->env().window(), u"gift-card"_s);
    QP_VERIFY_SHOWN_TEXTS(stage.app->env().window());
}

void TestGiftCard::answerLeadsTo_data() {
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("headline");   // of the success page
    // An undefined type leaves the "type" key out entirely, which is a separate case from a type
    // of 0.
    auto error = [](const QJsonValue& type) {
        QJsonObject e{{"msg", "礼品卡已过期"}, {"email", "help@lanhe-life.example"}};
        if (!type.isUndefined()) e.insert("type", type);
        return e;
    };
    // Both keys are present, and the error decides: this row expects the invalid page, not the
    // already-claimed success page.
    QTest::newRow("error wins over used") << QJsonObject{{"error", error(1)}, {"used", kUsed}}
                                          << u"QpProductTradeInvalidViewController"_s << QString();
    // Per these rows, types 1 and 2 lead to the invalid page, while 0, 3, -1 and a missing type
    // lead to the fail page.
    QTest::newRow("error type 2") << QJsonObject{{"error", error(2)}} << u"QpProductTradeInvalidViewController"_s << QString();
    QTest::newRow("error type 0") << QJsonObject{{"error", error(0)}} << u"QpProductTradeFailViewController"_s << QString();
    QTest::newRow("error type 3") << QJsonObject{{"error", error(3)}} << u"QpProductTradeFailViewController"_s << QString();
    QTest::newRow("error type -1") << QJsonObject{{"error", error(-1)}} << u"QpProductTradeFailViewController"_s << QString();
    QTest::newRow("error without type") << QJsonObject{{"error", error(QJsonValue())}}
                                        << u"QpProductTradeFailViewController"_s << QString();
    // Only this row has a headline, and an empty headline marks the error rows in answerLeadsTo.
    QTest::newRow("claimed before") << QJsonObject{{"used", kUsed}} << u"QpGiftTradeSuccessViewController"_s << u"已领取"_s;
}

void TestGiftCard::answerLeadsTo() {
    QFETCH(QJsonObject, body);
    QFETCH(QString, target);
    QFETCH(QString, headline);
    Stage stage;
    stage.app->server().answerStatus(kCard, 200, body);
    QPointer<QpGiftCardViewController> page = stage.open();
    QVERIFY(QpScreenHasName(stage.top(), target));
    // The target replaces the gift page instead of covering it, so the stack holds three screens:
    // root, "门店", target.
    QVERIFY(!stage.nav->viewControllers().contains(page.data()));
    QCOMPARE(stage.nav->viewControllers().size(), 3);
    // The replacement is expected to happen without animation.
    QVERIFY(!stage.nav->lastTransitionAnimated());
    // Error rows: the error page receives the scanned card id as "code", and the error model from
    // the answer under "error".
    if (headline.isEmpty()) {
        QCOMPARE(stage.top()->property("code").toString(), u"GC20240001"_s);
        const auto error = stage.top()->property("error").value<QpModelRef<QpModelProductVoucherError>>();
        QVERIFY(error);
        QCOMPARE(error->msg.toString(), u"礼品卡已过期"_s);
    } else {
        auto* success = qobject_cast<QpGiftTradeSuccessViewController*>(stage.top());
        QVERIFY(success);
        QCOMPARE(success->tipLable()->text(), headline);
        QCOMPARE(success->priceLable()->text(), u"50.00元"_s);
        QCOMPARE(success->messageLable()->text(), u"该礼品卡已被领取"_s);
        QCOMPARE(QpShownCheck::cutLabels(success), QStringList());
        QpTestUi::screenshot(stage.app->env().window(), u"gift-card-claimed-before"_s);
        QP_VERIFY_SHOWN_TEXTS(stage.app->env().window());
    }
    // Back returns to the screen shown before the scan.
    stage.nav->popViewController(false);
    stage.settle();
    // Two screens remain, so back lands on "门店", not on the removed gift page.
    QCOMPARE(stage.nav->viewControllers().size(), 2);
}

// The claim answer's message and amount fill the success page. The headline "领取成功" is not in the
// answer, so it comes from the page itself.
void TestGiftCard::claim() {
    Stage stage;
    stage.app->server().answerStatus(kCard, 200, kCardBody);
    stage.app->server().answerStatus(kClaim, 200, {{"message", "领取成功，已存入您的企业卡券"}, {"displayAmount", "100.00"},
                                                   {"displayUnit", "元"}});
    QpGiftCardViewController* page = stage.open();
    QTest::mouseClick(page->fetchBtn(), Qt::LeftButton);
    stage.settle();
    // The claim posts the scanned pair again, not anything taken from the card answer.
    QCOMPARE(stage.app->server().lastRequest(kClaim).bodyObject(), kPair);
    auto* success = qobject_cast<QpGiftTradeSuccessViewController*>(stage.top());
    QVERIFY(success);
    QCOMPARE(success->tipLable()->text(), u"领取成功"_s);
    QCOMPARE(success->priceLable()->text(), u"100.00元"_s);
    QCOMPARE(success->messageLable()->text(), u"领取成功，已存入您的企业卡券"_s);
    // The success page replaces the gift page, so the stack stays at three.
    QCOMPARE(stage.nav->viewControllers().size(), 3);
    QCOMPARE(QpShownCheck::cutLabels(success), QStringList());
    QVERIFY(QpShownCheck::shownWhole(success->shoppingButton()) && QpShownCheck::shownWhole(success->homeButton()));
    QpTestUi::screenshot(stage.app->env().window(), u"gift-card-success"_s);
    QP_VERIFY_SHOWN_TEXTS(stage.app->env().window());
}

// No card answer is scripted and the page opens without waiting. The claim is still expected to
// carry the scanned pair.
void TestGiftCard::claimBeforeTheAnswer() {
    Stage stage;
    stage.app->server().answerStatus(kClaim, 200, {{"message", "ok"}});
    QpGiftCardViewController* page = stage.open(false);
    page->useGift();
    stage.settle();
    QCOMPARE(stage.app->server().lastRequest(kClaim).bodyObject(), kPair);
}

void TestGiftCard::failedClaimKeepsThePage() {
    Stage stage;
    stage.app->server().answerStatus(kCard, 200, kCardBody);
    // A 400 status on the claim: the gift page stays on top, and its button is enabled for another
    // try.
    stage.app->server().answerStatus(kClaim, 400, {{"message", "稍后再试"}});
    QpGiftCardViewController* page = stage.open();
    QTest::mouseClick(page->fetchBtn(), Qt::LeftButton);
    stage.settle();
    QCOMPARE(stage.top(), page);
    QVERIFY(page->fetchBtn()->isEnabled());
}

void TestGiftCard::successPageButtons() {
    Stage stage;
    // Pushed directly with a message and an amount, the success page makes three screens with the
    // root and "门店".
    auto* success = qobject_cast<QpGiftTradeSuccessViewController*>(
        QpPushScreen(stage.nav, QpScreens::GiftTradeSuccess, {{u"msg"_s, u"ok"_s}, {u"displayAmount"_s, u"1"_s}}, false));
    QVERIFY(success);
    stage.settle();
    QTest::mouseClick(success->shoppingButton(), Qt::LeftButton);
    stage.settle();
    // Still three screens: the product list takes the success page's place rather than going on
    // top of it.
    QVERIFY(QpScreenHasName(stage.top(), QpScreens::ProductList));
    QCOMPARE(stage.nav->viewControllers().size(), 3);

    success = qobject_cast<QpGiftTradeSuccessViewController*>(
        QpPushScreen(stage.nav, QpScreens::GiftTradeSuccess, {}, false));
    stage.settle();
    QTest::mouseClick(success->homeButton(), Qt::LeftButton);
    stage.settle();
    QCOMPARE(stage.nav->viewControllers().size(), 1);
}

QTEST_MAIN(TestGiftCard)
#include "tst_gift_card.moc"
