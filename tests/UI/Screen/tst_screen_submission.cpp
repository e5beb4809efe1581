// One request per submission against the fake server: the screen's own loading stays counted beside
// the submission's, and both completion forms when the screen goes before the answer.
#include "QpApiUser.h"
#include "QpBaseViewController.h"
#include "QpHud.h"
#include "QpModelPkgBase.h"
#include "QpNavigationController.h"
#include "QpScreenTestKit.h"
#include "QpSubmission.h"
#include "QpTestApp.h"
#include "QpWindow.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
class FormScreen : public TestScreen {
public:
    QpSubmission submission{this};
};
}  // namespace

class TestScreenSubmission : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void keepsTheScreensOwnLoading();
    void screenGoneBeforeTheAnswer_data();
    void screenGoneBeforeTheAnswer();

private:
    std::unique_ptr<QpTestApp> m_app;
    QpNavigationController* m_stack = nullptr;
    const QString m_path = QpApiUser::kFeedback.path();
};

void TestScreenSubmission::init() {
    m_app = std::make_unique<QpTestApp>();
    m_stack = new QpNavigationController(new TestScreen(u"root"_s));
    m_app->env().window()->setRootViewController(m_stack);
    m_app->server().holdStatus(m_path, 200);
}

void TestScreenSubmission::cleanup() { m_app.reset(); }

// A screen loading something of its own while a submission is out: the answer takes back only the
// submission's share, so the indicator stays until the screen's own load ends.
void TestScreenSubmission::keepsTheScreensOwnLoading() {
    auto* screen = new FormScreen;
    m_stack->pushViewController(screen, false);
    screen->loadingShow();
    int answers = 0;
    const auto completion = screen->guarded([&answers](const QpModelRef<QpModelPkgBase>&, const QpError&, const QpResponse&) { ++answers; });
    QVERIFY(screen->submission.POST(QpApiUser::kFeedback, {}, completion));
    QVERIFY(screen->submission.isPending());
    QVERIFY(!screen->submission.POST(QpApiUser::kFeedback, {}, completion));
    QCOMPARE(screen->countLoading(), quint64(2));
    QVERIFY(m_app->waitForRequests(1, m_path));
    QTRY_COMPARE(m_app->server().heldCount(), 1);
    m_app->server().releaseHeld();
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(answers, 1);
    QVERIFY(!screen->submission.isPending());
    QCOMPARE(screen->countLoading(), quint64(1));
    QVERIFY(QpHud::currentHud());
    screen->loadingHide();
    QVERIFY(!QpHud::currentHud());
    QCOMPARE(m_app->server().requests(m_path).size(), 1);
}

void TestScreenSubmission::screenGoneBeforeTheAnswer_data() {
    QTest::addColumn<bool>("storing");
    QTest::newRow("guarded: dropped") << false;
    QTest::newRow("storing: runs without the screen") << true;
}

// The screen is closed while its request is out: its indicator goes with it; a guarded completion is
// dropped, a storing one runs to its end, given no screen.
void TestScreenSubmission::screenGoneBeforeTheAnswer() {
    QFETCH(bool, storing);
    QPointer<FormScreen> screen = new FormScreen;
    m_stack->pushViewController(screen, false);
    QList<bool> runs;   // one entry per run: whether it was given the screen
    if (storing) {
        screen->submission.POST(QpApiUser::kFeedback, {},
                                screen->storing([&runs](QpBaseViewController* given, const QpModelRef<QpModelPkgBase>&,
                                                        const QpError&, const QpResponse&) { runs.append(given != nullptr); }));
    } else {
        screen->submission.POST(QpApiUser::kFeedback, {},
                                screen->guarded([&runs](const QpModelRef<QpModelPkgBase>&, const QpError&,
                                                        const QpResponse&) { runs.append(true); }));
    }
    QVERIFY(QpHud::currentHud());
    QTRY_COMPARE(m_app->server().heldCount(), 1);
    m_stack->popViewController(false);
    QTRY_VERIFY(!screen);
    QVERIFY(!QpHud::currentHud());
    m_app->server().releaseHeld();
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(runs, storing ? QList<bool>{false} : QList<bool>{});
    QVERIFY(!QpHud::currentHud());
}

QTEST_MAIN(TestScreenSubmission)
#include "tst_screen_submission.moc"
