#include <QProcess>
#include <QtTest>

// The application binary starts offscreen, shows its window and quits cleanly.
class TestAppSmoke : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsAndQuits() {
        QTemporaryDir home;
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QP_HOME", home.path());
        env.insert("QP_EXIT_AFTER_MS", "300");
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(QP_APP_BINARY), {});
        QVERIFY(app.waitForStarted(10000));
        QVERIFY(app.waitForFinished(30000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
    }
};

QTEST_MAIN(TestAppSmoke)
#include "tst_app_smoke.moc"
