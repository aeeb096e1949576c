#include "review/selfcheckexit.h"

#include <QtTest>

class TestSelfCheckExit : public QObject
{
    Q_OBJECT

private slots:
    void unfinishedRun_data();
    void unfinishedRun();
    void modeOutcomeStands();
};

void TestSelfCheckExit::unfinishedRun_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("loopResult");
    QTest::addColumn<int>("exitCode");

    // The window closed before any mode ended the loop, which then returns 0.
    QTest::newRow("normal run") << QStringList{ "launcher" } << 0 << 0;
    QTest::newRow("verification") << QStringList{ "launcher", "--verify" } << 0 << 1;
    QTest::newRow("snapshot") << QStringList{ "launcher", "--snapshot" } << 0 << 1;
    QTest::newRow("review") << QStringList{ "launcher", "--quorin-review" } << 0 << 3;
    // The mode that would have ended the run names the code.
    QTest::newRow("review and verification")
            << QStringList{ "launcher", "--quorin-review", "--verify" } << 0 << 1;
    QTest::newRow("review and snapshot")
            << QStringList{ "launcher", "--snapshot", "--quorin-review" } << 0 << 1;
    // Options count only as whole, case-sensitive arguments.
    QTest::newRow("look-alike option")
            << QStringList{ "launcher", "--Verify", "--snapshot=1" } << 0 << 0;
    // Outside the self-check modes the loop's own code stands.
    QTest::newRow("normal run, other code") << QStringList{ "launcher" } << 7 << 7;
}

void TestSelfCheckExit::unfinishedRun()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, loopResult);
    QFETCH(int, exitCode);
    QCOMPARE(unfinishedRunExitCode(arguments, loopResult), exitCode);
}

void TestSelfCheckExit::modeOutcomeStands()
{
    // A review that failed its first frame ended a run that also verifies; a
    // close handled in the same pass makes the loop itself return 0.
    endSelfCheck(3);
    QCOMPARE(selfCheckExitCode({ "launcher", "--verify", "--quorin-review" }, 0), 3);
    // The last mode to end the loop names the code, as with QCoreApplication::exit.
    endSelfCheck(0);
    QCOMPARE(selfCheckExitCode({ "launcher", "--quorin-review" }, 0), 0);
}

QTEST_APPLESS_MAIN(TestSelfCheckExit)
#include "tst_selfcheckexit.moc"
