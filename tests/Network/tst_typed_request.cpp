// Typed requests: the declarations of src/Network/Api (each path once, each with the answer class the
// path table maps it onto), and at run time against a fake server.
#include "QpApiUser.h"
#include "QpFakeServer.h"
#include "QpLog.h"
#include "QpModelClass.h"
#include "QpModelGetUserInfo.h"
#include "QpModelRegistry.h"
#include "QpModelSignin.h"
#include "QpNetworking.h"
#include "QpTestEnvironment.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// How many live declarations read this path.
qsizetype declarationsOf(const QString& path) {
    // The bool comparison adds 1 per matching path, so a path declared twice counts 2.
    qsizetype count = 0;
    for (const auto& declaration : QpAnswerPaths::declarations()) count += declaration.path == path;
    return count;
}

// What the completion callback saw; calls must end at exactly 1, and status stays 0 when no
// response arrives.
struct Outcome {
    int calls = 0;
    bool hasAnswer = false;
    QString token;   // read through the typed answer
    QpError error;
    int status = 0;
};
}

class TestTypedRequest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void applicationDeclarationsAgreeWithPathTable();
    void everyPathDeclaredOnce();
    void agreement_data();
    void agreement();
    void answerOverTheWire_data();
    void answerOverTheWire();

private:
    template <class T>
    Outcome post(const QpAnswerPath<T>& path) {
        Outcome outcome;
        // The client is owned here and released when post returns, after the wait below.
        std::unique_ptr<QpNetworking> client(QpNetworking::resetNetworkWithURL(m_server->baseUrl().toString()));
        client->POST(path, {{u"userName"_s, u"13800000000"_s}},
                     [&](const QpModelRef<T>& answer, const QpError& error, const QpResponse& response) {
                         ++outcome.calls;
                         outcome.hasAnswer = bool(answer);
                         // The branch is chosen at compile time because only QpModelSignin has a
                         // token member.
                         if constexpr (std::is_same_v<T, QpModelSignin>) outcome.token = answer->token.toString();
                         outcome.error = error;
                         outcome.status = response.status();
                     });
        // qWaitFor runs the event loop until the callback has fired; after 5 seconds the outcome
        // is returned with calls 0, which the caller's QCOMPARE catches.
        if (!QTest::qWaitFor([&] { return outcome.calls > 0; }, 5000)) qWarning("no completion");
        return outcome;
    }

    std::unique_ptr<QpTestEnvironment> m_env;
    std::unique_ptr<QpFakeServer> m_server;
    QStringList m_errors;
};

void TestTypedRequest::init() {
    // A fresh environment and fake server for every test function, released in cleanup.
    m_env = std::make_unique<QpTestEnvironment>(false);
    m_server = std::make_unique<QpFakeServer>();
    m_errors.clear();
    // Only Error lines are kept, which is where answerOverTheWire looks for the mismatch message.
    QpLog::setRecorder([this](int flag, const QString& line) {
        if (flag == QpLog::Error) m_errors << line;
    });
}

void TestTypedRequest::cleanup() {
    // The recorder captures this, so it is dropped before the server and environment go down; they
    // are then released in reverse order of creation.
    QpLog::setRecorder({});
    m_server.reset();
    m_env.reset();
}

// Walks every typed request of the application: the path table maps each path onto the class its
// caller reads (or onto a class derived from it).
void TestTypedRequest::applicationDeclarationsAgreeWithPathTable() {
    const QList<QpAnswerPaths::Declaration> declarations = QpAnswerPaths::declarations();
    QVERIFY(!declarations.isEmpty());
    QStringList disagreements;
    for (const auto& declaration : declarations) {
        const QpModelClass& wanted = declaration.answerClass();
        // agrees accepts the table's class or a base of it; the message names the class the table
        // gives beside the one the request reads.
        if (!QpAnswerPaths::agrees(declaration.path, wanted))
            disagreements << declaration.path + u": the table gives "_s + QpNetworking::answerClassName(declaration.path) +
                                 u", the request reads "_s + wanted.name();
    }
    QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.join(u'\n')));
}

// One declaration per server path: two callers of a path share its declaration.
void TestTypedRequest::everyPathDeclaredOnce() {
    QStringList twice;
    for (const auto& declaration : QpAnswerPaths::declarations())
        if (declarationsOf(declaration.path) > 1 && !twice.contains(declaration.path)) twice << declaration.path;
    QVERIFY2(twice.isEmpty(), qPrintable(twice.join(u'\n')));
    QCOMPARE(declarationsOf(QpApiUser::kSignin.path()), 1);
}

void TestTypedRequest::agreement_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reads");
    QTest::addColumn<bool>("agrees");
    // The table's class or a base such as QpModelPkgBase agrees, while an unrelated class or a
    // class derived from the table's does not; a path with no row agrees only with
    // QpModelCommonPkg.
    QTest::newRow("the table's class") << QpApiUser::kSignin.path() << u"QpModelSignin"_s << true;
    QTest::newRow("a base of the table's class") << QpApiUser::kSignin.path() << u"QpModelPkgBase"_s << true;
    QTest::newRow("another answer class") << QpApiUser::kSignin.path() << u"QpModelGetUserInfo"_s << false;
    QTest::newRow("a class derived from the table's") << u"app/interface/feedback/feedback.do"_s << u"QpModelCommonPkg"_s << false;
    QTest::newRow("no row: the common package") << u"app/interface/nowhere/unknown.do"_s << u"QpModelCommonPkg"_s << true;
    QTest::newRow("no row, another class") << u"app/interface/nowhere/unknown.do"_s << u"QpModelSignin"_s << false;
}

void TestTypedRequest::agreement() {
    QFETCH(QString, path);
    QFETCH(QString, reads);
    QFETCH(bool, agrees);
    // classNamed gives null for an unregistered name, and QVERIFY stops the test before it is
    // dereferenced.
    const QpModelClass* wanted = QpModelRegistry::classNamed(reads);
    QVERIFY(wanted);
    QCOMPARE(QpAnswerPaths::agrees(path, *wanted), agrees);
}

void TestTypedRequest::answerOverTheWire_data() {
    QTest::addColumn<bool>("readsSignin");   // false: the request wrongly reads the user information
    QTest::addColumn<int>("mode");           // 0 answer 200, 1 answer 302, 2 transport failure
    QTest::addColumn<bool>("hasAnswer");
    QTest::addColumn<int>("errorKind");
    QTest::addColumn<bool>("loggedMismatch");
    // A 302 still yields an answer with no error and passes its status through; a disagreeing
    // class yields no answer, a Mapping error and a logged mismatch; a transport failure yields no
    // answer and a Transport error.
    QTest::newRow("agreeing class") << true << 0 << true << int(QpError::Kind::None) << false;
    QTest::newRow("agreeing class, status for the hook") << true << 1 << true << int(QpError::Kind::None) << false;
    QTest::newRow("disagreeing class") << false << 0 << false << int(QpError::Kind::Mapping) << true;
    QTest::newRow("transport failure") << true << 2 << false << int(QpError::Kind::Transport) << false;
}

void TestTypedRequest::answerOverTheWire() {
    QFETCH(bool, readsSignin);
    QFETCH(int, mode);
    QFETCH(bool, hasAnswer);
    QFETCH(int, errorKind);
    QFETCH(bool, loggedMismatch);
    const QString path = QpApiUser::kSignin.path();
    // Counted before the local declaration below is made, so the final check can show it has gone.
    const qsizetype declaredBefore = declarationsOf(path);
    // The fake server either fails the transport for the signin path or answers it with the chosen
    // status and a token.
    if (mode == 2) m_server->failTransport(path);
    else m_server->answerStatus(path, mode == 0 ? 200 : 302, {{u"token"_s, u"T-1"_s}});

    Outcome outcome;
    if (readsSignin) {
        outcome = post(QpApiUser::kSignin);
        QCOMPARE(outcome.token, hasAnswer ? u"T-1"_s : QString());
    } else {
        // A declaration that disagrees with the path table, which the application never makes.
        const QpAnswerPath<QpModelGetUserInfo> wrong("app/interface/user/signin.do");
        outcome = post(wrong);
    }
    QCOMPARE(outcome.calls, 1);
    QCOMPARE(outcome.hasAnswer, hasAnswer);
    QCOMPARE(int(outcome.error.kind), errorKind);
    // A transport failure leaves no status to compare.
    if (mode < 2) QCOMPARE(outcome.status, mode == 0 ? 200 : 302);
    // The expected text names the path, the class the table gives and the class the request read.
    const bool logged = !m_errors.filter(u"the answer of %1 is a QpModelSignin, not the QpModelGetUserInfo"_s.arg(path)).isEmpty();
    QCOMPARE(logged, loggedMismatch);
    if (loggedMismatch) QVERIFY(outcome.error.message.contains(u"QpModelGetUserInfo"_s));
    // The declaration made here is gone with its scope (the application's own declaration stays).
    QCOMPARE(declarationsOf(path), declaredBefore);
}

QTEST_MAIN(TestTypedRequest)
#include "tst_typed_request.moc"
