#include "support/childprocess.h"
#include "support/filesondisk.h"
#include "support/x11window.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int stillRunningMs = 2000; // past the verification's 1.5 s wait and the snapshot's 0.5 s
// A run with standard error closed that hangs is cut short sooner than other
// children: a sound one takes seconds, the review under the sanitizers on two
// busy cores well under this, and all three modes hanging still end in minutes.
constexpr int closedErrorTimeoutMs = 90000;
const QString title = QStringLiteral("Brasmere Kiếm Hiệp — Tolvane");
const QString snapshotName = QStringLiteral("BRASMERE_TOLVANE_demo_ver_1.png");
const QPoint closeButtonCentre(875, 71); // btnExit spans (860..889, 56..85)

void start(QProcess &process, const QStringList &arguments, const QString &workingDir)
{
    startChild(process, QStringLiteral(BRASMERE_PROGRAM), arguments, workingDir);
}

int run(const QStringList &arguments, const QString &workingDir)
{
    return runChild(QStringLiteral(BRASMERE_PROGRAM), arguments, workingDir);
}

// A run in which fileName, of about the size a clean run gives it, is cut
// short within its last bytes; -1 when the clean run failed.
int runCuttingShort(const QStringList &arguments, const QString &workingDir,
                    const QString &fileName)
{
    const qint64 cleanSize =
            cleanRunFileSize(QStringLiteral(BRASMERE_PROGRAM), arguments, fileName);
    if (cleanSize < 0) {
        return -1;
    }
    return runChildAfter(fileSizeCapUnder(cleanSize), QStringLiteral(BRASMERE_PROGRAM), arguments,
                         workingDir);
}

// Clicks the close button "×" the way a user does, through the X server.
void clickClose(const QString &windowId)
{
    x11Tool(QStringLiteral("xdotool"),
            { QStringLiteral("mousemove"), QStringLiteral("--window"), windowId,
              QString::number(closeButtonCentre.x()), QString::number(closeButtonCentre.y()),
              QStringLiteral("click"), QStringLiteral("1") });
}

QSize windowSize(const QString &windowId)
{
    const QStringList lines =
            x11Tool(QStringLiteral("xdotool"),
                    { QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), windowId })
                    .split(QLatin1Char('\n'));
    QSize size;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("WIDTH="))) {
            size.setWidth(line.mid(6).toInt());
        } else if (line.startsWith(QLatin1String("HEIGHT="))) {
            size.setHeight(line.mid(7).toInt());
        }
    }
    return size;
}

// The Motif hints' decorations field, which window managers read for frames.
QString decorationsHint(const QString &windowId)
{
    const QString hints =
            x11Tool(QStringLiteral("xprop"),
                    { QStringLiteral("-id"), windowId, QStringLiteral("_MOTIF_WM_HINTS") });
    const QStringList fields = hints.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    return fields.size() == 5 ? fields.at(2).trimmed() : hints;
}

QJsonObject readReport(const QDir &dir)
{
    QFile file(dir.filePath(QStringLiteral("verification.json")));
    if (!file.open(QIODevice::ReadOnly)) {
        return QJsonObject();
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

class TestE2eModes : public QObject
{
    Q_OBJECT

private slots:
    void verificationPasses();
    void verificationPictureUnwritable_data();
    void verificationPictureUnwritable();
    void verificationReportUnwritable_data();
    void verificationReportUnwritable();
    void snapshot_data();
    void snapshot();
    void verifyWinsOverSnapshot_data();
    void verifyWinsOverSnapshot();
    void interactiveRun_data();
    void interactiveRun();
    void closeDuringSelfCheck_data();
    void closeDuringSelfCheck();
    void closedStandardError_data();
    void closedStandardError();
};

void TestE2eModes::verificationPasses()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QDir dir(work.path());
    QCOMPARE(run({ QStringLiteral("--verify") }, work.path()), 0);

    const QJsonObject report = readReport(dir);
    // The news page finishes loading during start-up, before the run listens,
    // so the two news keys never appear.
    const QStringList keys = {
        QStringLiteral("five_buttons_ordered"),
        QStringLiteral("frame_changes"),
        QStringLiteral("height"),
        QStringLiteral("icon_valid"),
        QStringLiteral("movie_frames"),
        QStringLiteral("movie_valid"),
        QStringLiteral("passed"),
        QStringLiteral("resolution_controls"),
        QStringLiteral("snapshot_saved"),
        QStringLiteral("width"),
        QStringLiteral("window_drag"),
    };
    QCOMPARE(report.keys(), keys);
    QCOMPARE(report.value(QStringLiteral("passed")).toBool(), true);
    QCOMPARE(report.value(QStringLiteral("width")).toInt(), 960);
    QCOMPARE(report.value(QStringLiteral("height")).toInt(), 640);
    QCOMPARE(report.value(QStringLiteral("movie_frames")).toInt(), 48);
    // The pass already needs three changes at least. However fast the machine,
    // each frame stays up for its 60-70 ms, so the 1.5 s wait holds about 25;
    // 30 leaves room for timers firing a few milliseconds early and a frame
    // already due as the wait began. More would be changes counted twice or a
    // clip played too fast. A slow machine only gives fewer.
    const int frameChanges = report.value(QStringLiteral("frame_changes")).toInt();
    QVERIFY2(frameChanges <= 30, qPrintable(QString::number(frameChanges)));

    QFile reportFile(dir.filePath(QStringLiteral("verification.json")));
    QVERIFY(reportFile.open(QIODevice::ReadOnly));
    const QByteArray text = reportFile.readAll();
    QVERIFY(text.startsWith("{\n    \"five_buttons_ordered\": true,\n"));
    QVERIFY(text.endsWith("    \"window_drag\": true\n}\n"));

    QCOMPARE(QImage(dir.filePath(QStringLiteral("verification.png"))).size(), QSize(960, 640));
    QCOMPARE(entriesBelow(dir.path()).size(), 2);
}

void TestE2eModes::verificationPictureUnwritable_data()
{
    QTest::addColumn<QString>("obstacle");

    // No save can replace a directory, even as root.
    QTest::newRow("a directory in its place") << QStringLiteral("directory");
    // Opening it would wait for a reader for ever.
    QTest::newRow("a named pipe in its place") << QStringLiteral("pipe");
    QTest::newRow("cut short") << QStringLiteral("size cap");
}

void TestE2eModes::verificationPictureUnwritable()
{
    QFETCH(QString, obstacle);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QDir dir(work.path());
    const QStringList arguments{ QStringLiteral("--verify") };
    const QString picture = QStringLiteral("verification.png");
    if (obstacle == QLatin1String("size cap")) {
        QCOMPARE(runCuttingShort(arguments, work.path(), picture), 1);
        // No part of it stands under its name.
        QVERIFY(!dir.exists(picture));
    } else {
        QVERIFY(obstacle == QLatin1String("pipe") ? makeNamedPipe(dir.filePath(picture))
                                                  : dir.mkdir(picture));
        QCOMPARE(run(arguments, work.path()), 1);
    }

    const QJsonObject report = readReport(dir);
    QCOMPARE(report.value(QStringLiteral("snapshot_saved")), QJsonValue(false));
    QCOMPARE(report.value(QStringLiteral("passed")), QJsonValue(false));
    // The failure is the picture's alone.
    QCOMPARE(report.value(QStringLiteral("window_drag")), QJsonValue(true));
    QCOMPARE(report.value(QStringLiteral("five_buttons_ordered")), QJsonValue(true));
}

void TestE2eModes::verificationReportUnwritable_data()
{
    QTest::addColumn<QString>("obstacle");

    // The report cannot even be opened.
    QTest::newRow("a directory in its place") << QStringLiteral("directory");
    QTest::newRow("a named pipe in its place") << QStringLiteral("pipe");
    // A device is neither written to nor replaced.
    QTest::newRow("a link to a full disk") << QStringLiteral("full disk");
}

void TestE2eModes::verificationReportUnwritable()
{
    QFETCH(QString, obstacle);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QDir dir(work.path());
    const QString reportName = QStringLiteral("verification.json");
    const QString fullDisk = QStringLiteral("/dev/full");
    if (obstacle == QLatin1String("directory")) {
        QVERIFY(dir.mkdir(reportName));
    } else if (obstacle == QLatin1String("pipe")) {
        QVERIFY(makeNamedPipe(dir.filePath(reportName)));
    } else {
        if (!isCharacterDevice(fullDisk)) {
            QSKIP("this system has no /dev/full");
        }
        QVERIFY(QFile::link(fullDisk, dir.filePath(reportName)));
    }

    // Every check passes; only the missing report fails the run.
    QCOMPARE(run({ QStringLiteral("--verify") }, work.path()), 1);
    QCOMPARE(QImage(dir.filePath(QStringLiteral("verification.png"))).size(), QSize(960, 640));
    QCOMPARE(entriesBelow(dir.path()),
             (QStringList{ reportName, QStringLiteral("verification.png") }));
    if (obstacle == QLatin1String("full disk")) {
        QVERIFY(isCharacterDevice(fullDisk));
    }
}

void TestE2eModes::snapshot_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("written") << QString() << 0;
    // A directory already holds the picture's name.
    QTest::newRow("cannot be written") << QStringLiteral("directory") << 1;
    // Opening it would wait for a reader for ever.
    QTest::newRow("a named pipe at its name") << QStringLiteral("pipe") << 1;
    // The run says it failed, and the picture of an earlier run stays whole.
    QTest::newRow("rewrite cut short") << QStringLiteral("size cap") << 1;
}

void TestE2eModes::snapshot()
{
    QFETCH(QString, obstacle);
    QFETCH(int, exitCode);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QDir dir(work.path());
    const QStringList arguments{ QStringLiteral("--snapshot") };
    const QString picture = dir.filePath(snapshotName);
    QByteArray earlier;
    if (obstacle == QLatin1String("size cap")) {
        QCOMPARE(run(arguments, work.path()), 0);
        earlier = contentsOf(picture);
        QCOMPARE(runCuttingShort(arguments, work.path(), snapshotName), exitCode);
    } else {
        if (obstacle == QLatin1String("directory")) {
            QVERIFY(dir.mkdir(snapshotName));
        } else if (obstacle == QLatin1String("pipe")) {
            QVERIFY(makeNamedPipe(picture));
        }
        QCOMPARE(run(arguments, work.path()), exitCode);
    }

    QCOMPARE(entriesBelow(dir.path()), QStringList{ snapshotName });
    if (obstacle.isEmpty()) {
        QCOMPARE(QImage(picture).size(), QSize(960, 640));
    } else if (obstacle == QLatin1String("size cap")) {
        QCOMPARE(contentsOf(picture), earlier);
        QCOMPARE(QImage(picture).size(), QSize(960, 640));
    }
}

void TestE2eModes::verifyWinsOverSnapshot_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("verify first") << QStringList{ "--verify", "--snapshot" };
    QTest::newRow("snapshot first") << QStringList{ "--snapshot", "--verify" };
}

void TestE2eModes::verifyWinsOverSnapshot()
{
    QFETCH(QStringList, arguments);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QCOMPARE(run(arguments, work.path()), 0);

    QCOMPARE(entriesBelow(work.path()), (QStringList{ "verification.json", "verification.png" }));
}

void TestE2eModes::interactiveRun_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no arguments") << QStringList();
    // Options count only as whole arguments in exactly this spelling.
    QTest::newRow("upper case") << QStringList{ "--VERIFY" };
    QTest::newRow("with a value") << QStringList{ "--verify=1" };
    QTest::newRow("one dash") << QStringList{ "-verify" };
    QTest::newRow("snapshot in upper case") << QStringList{ "--SNAPSHOT" };
}

void TestE2eModes::interactiveRun()
{
    QFETCH(QStringList, arguments);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QProcess process;
    start(process, arguments, work.path());

    const QStringList windows = visibleWindowsOf(process);
    QCOMPARE(windows.size(), 1);
    const QString window = windows.first();
    QCOMPARE(x11Tool(QStringLiteral("xdotool"), { QStringLiteral("getwindowname"), window }),
             title);
    QCOMPARE(windowSize(window), QSize(960, 640));
    QCOMPARE(decorationsHint(window), QStringLiteral("0x0"));

    // No self-check ends it.
    QVERIFY(!process.waitForFinished(stillRunningMs));
    QCOMPARE(process.state(), QProcess::Running);

    clickClose(window);
    QCOMPARE(exitCodeOf(process), 0);
    QVERIFY(entriesBelow(work.path()).isEmpty());
}

void TestE2eModes::closeDuringSelfCheck_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("failureCode");
    QTest::addColumn<QString>("lastOutput");

    // An unfinished check is a failed one: a script that runs a mode
    // unattended must not read a closed window as success.
    QTest::newRow("verification") << QStringLiteral("--verify") << 1
                                  << QStringLiteral("verification.json");
    QTest::newRow("snapshot") << QStringLiteral("--snapshot") << 1 << snapshotName;
    // Invisible, but its close button still takes a click.
    QTest::newRow("review") << QStringLiteral("--quorin-review") << 3
                            << QStringLiteral("quorin-review/runtime.json");
}

void TestE2eModes::closeDuringSelfCheck()
{
    QFETCH(QString, option);
    QFETCH(int, failureCode);
    QFETCH(QString, lastOutput);

    // On a loaded machine a short mode may finish before the click lands;
    // only then may the run succeed. Such a run proves nothing, so try again.
    constexpr int attempts = 3;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QProcess process;
        start(process, { option }, work.path());
        const QStringList windows = visibleWindowsOf(process);
        QCOMPARE(windows.size(), 1);
        clickClose(windows.first());

        const int exitCode = exitCodeOf(process);
        if (!QDir(work.path()).exists(lastOutput)) {
            QCOMPARE(exitCode, failureCode);
            return;
        }
        QCOMPARE(exitCode, 0);
    }
    QSKIP("the mode finished before the close could reach the window");
}

void TestE2eModes::closedStandardError_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("outputs");

    QStringList reviewOutputs{ "quorin-review", "quorin-review/runtime.json",
                               "quorin-review/snapshot.png", "quorin-review/window-icon.png" };
    for (int frame = 0; frame < 24; ++frame) {
        reviewOutputs.append(
                QStringLiteral("quorin-review/frame-%1.png").arg(frame, 3, 10, QLatin1Char('0')));
    }
    reviewOutputs.sort();
    QTest::newRow("verification") << QStringLiteral("--verify")
                                  << QStringList{ "verification.json", "verification.png" };
    QTest::newRow("snapshot") << QStringLiteral("--snapshot") << QStringList{ snapshotName };
    QTest::newRow("review") << QStringLiteral("--quorin-review") << reviewOutputs;
}

void TestE2eModes::closedStandardError()
{
    QFETCH(QString, option);
    QFETCH(QStringList, outputs);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    // Without a runtime directory the toolkit warns at start-up. Had the X
    // connection taken the number of the closed standard error, the warning
    // would go into the X stream and the run would wait for a reply for ever.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("QUORIN_REVIEW_OUTPUT"));
    QCOMPARE(runChildAfter(QStringLiteral("exec 2>&-"), QStringLiteral(BRASMERE_PROGRAM),
                           { option }, work.path(), environment, closedErrorTimeoutMs),
             0);
    QCOMPARE(entriesBelow(work.path()), outputs);
}

QTEST_GUILESS_MAIN(TestE2eModes)
#include "tst_e2e_modes.moc"
