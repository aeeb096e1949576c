#include "support/childprocess.h"
#include "support/filesondisk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <dirent.h>
#include <unistd.h>

namespace {
// The caller's environment with the review's output directory set to
// outputDir, or unset without one.
QProcessEnvironment reviewEnvironment(const QByteArray *outputDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QUORIN_REVIEW_OUTPUT"));
    if (outputDir) {
        environment.insert(QStringLiteral("QUORIN_REVIEW_OUTPUT"),
                           QString::fromLocal8Bit(*outputDir));
    }
    return environment;
}

// The program's exit code, or -1 when it crashed or hung; run through /bin/sh
// after shellSetup when that is given.
int runProgram(const QStringList &arguments, const QString &workingDir, const QByteArray *outputDir,
               const QString &shellSetup = QString())
{
    const QString program = QStringLiteral(BRASMERE_PROGRAM);
    if (shellSetup.isEmpty()) {
        return runChild(program, arguments, workingDir, reviewEnvironment(outputDir));
    }
    return runChildAfter(shellSetup, program, arguments, workingDir, reviewEnvironment(outputDir));
}

// The size of the first frame of a review that nothing disturbs, or -1.
qint64 cleanFrameSize()
{
    return cleanRunFileSize(QStringLiteral(BRASMERE_PROGRAM), { QStringLiteral("--quorin-review") },
                            QStringLiteral("quorin-review/frame-000.png"),
                            reviewEnvironment(nullptr));
}

QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QJsonObject();
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Every PNG file in dir and the directories below it.
QStringList picturesBelow(const QString &dir)
{
    QStringList pictures;
    QDirIterator it(dir, { QStringLiteral("*.png") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        pictures.append(it.next());
    }
    return pictures;
}

QString frameName(int index)
{
    return QStringLiteral("frame-%1.png").arg(index, 3, 10, QLatin1Char('0'));
}

// Entries of dir that no review writes, hidden ones and pipes included: a
// temporary file left behind shows here.
QStringList strayEntries(const QDir &dir)
{
    static const QRegularExpression outputName(QStringLiteral(
            "^(frame-[0-9]{3}\\.png|snapshot\\.png|window-icon\\.png|runtime\\.json)$"));
    QStringList stray;
    const QStringList entries = entriesBelow(dir.path());
    for (const QString &entry : entries) {
        if (!outputName.match(entry).hasMatch()) {
            stray.append(entry);
        }
    }
    return stray;
}

// Whether a file stands at path, given as bytes that need not be valid text.
bool existsAsBytes(const QByteArray &path)
{
    return ::access(path.constData(), F_OK) == 0;
}

// The entries of dir, however they are named: QDir passes over a name that
// is not valid text.
int entryCount(const QString &dir)
{
    DIR *stream = ::opendir(QFile::encodeName(dir).constData());
    if (!stream) {
        return -1;
    }
    int count = 0;
    while (const dirent *entry = ::readdir(stream)) {
        const QByteArray name(entry->d_name);
        count += name != "." && name != ".." ? 1 : 0;
    }
    ::closedir(stream);
    return count;
}

// Empties dir, whose entries' names need not be valid text: QTemporaryDir
// cannot remove those.
void emptyDirectory(const QString &dir)
{
    QProcess remover;
    remover.setWorkingDirectory(dir);
    remover.start(QStringLiteral("/bin/sh"),
                  { QStringLiteral("-c"), QStringLiteral("rm -rf -- ./*") });
    remover.waitForFinished();
}
} // namespace

class TestReviewMode : public QObject
{
    Q_OBJECT

private slots:
    void reviewsTheLauncher();
    void outputDirectory_data();
    void outputDirectory();
    void failures_data();
    void failures();
    void snapshotEndsFirst();
    void verifyEndsFirst();
    void optionIsAWholeArgument_data();
    void optionIsAWholeArgument();
};

void TestReviewMode::reviewsTheLauncher()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QByteArray outputPath = QFile::encodeName(work.filePath(QStringLiteral("review")));
    QCOMPARE(runProgram({ QStringLiteral("--quorin-review") }, work.path(), &outputPath), 0);

    const QDir output(QFile::decodeName(outputPath));
    for (int frame = 0; frame < 24; ++frame) {
        QVERIFY2(output.exists(frameName(frame)), qPrintable(frameName(frame)));
    }
    QVERIFY(!output.exists(frameName(24)));
    const QImage first =
            QImage(output.filePath(frameName(0))).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(first.size(), QSize(960, 640));
    QCOMPARE(QImage(output.filePath(QStringLiteral("snapshot.png")))
                     .convertToFormat(QImage::Format_ARGB32),
             first);
    QCOMPARE(QImage(output.filePath(QStringLiteral("window-icon.png"))).size(), QSize(64, 64));

    const QJsonObject report = readJson(output.filePath(QStringLiteral("runtime.json")));
    QCOMPARE(report.keys(),
             QStringList({ QStringLiteral("background_animated"),
                           QStringLiteral("background_unique_frames"),
                           QStringLiteral("font_families"), QStringLiteral("font_missing"),
                           QStringLiteral("font_ok"), QStringLiteral("frames"),
                           QStringLiteral("news_ok"), QStringLiteral("news_snippet"),
                           QStringLiteral("visible_texts"), QStringLiteral("window_icon") }));
    QCOMPARE(report.value(QStringLiteral("frames")).toInt(), 24);
    // The fire keeps burning while the texts stay frozen.
    QCOMPARE(report.value(QStringLiteral("background_animated")).toBool(), true);
    QVERIFY(report.value(QStringLiteral("background_unique_frames")).toInt() > 1);
    QCOMPARE(report.value(QStringLiteral("font_missing")).toArray(), QJsonArray());
    QCOMPARE(report.value(QStringLiteral("font_ok")).toBool(), true);
    QCOMPARE(report.value(QStringLiteral("news_ok")).toBool(), true);
    QCOMPARE(report.value(QStringLiteral("window_icon")).toBool(), true);
    QVERIFY(report.value(QStringLiteral("news_snippet"))
                    .toString()
                    .startsWith(QStringLiteral("Khai mở giang hồ Brasmere")));

    QStringList texts;
    for (const QJsonValue &text : report.value(QStringLiteral("visible_texts")).toArray()) {
        texts.append(text.toString());
    }
    // The capture starts within the first 20 ticks: the connecting step is frozen.
    const QStringList expected{ QStringLiteral("Bắt Đầu"),
                                QStringLiteral("Chạy Lại"),
                                QStringLiteral("×"),
                                QStringLiteral("−"),
                                QStringLiteral("Auto Train"),
                                QStringLiteral("Cấu Hình"),
                                QStringLiteral("Auto PK"),
                                QStringLiteral("CỬA SỔ GAME LỚN"),
                                QStringLiteral("CỬA SỔ GAME NHỎ"),
                                QStringLiteral("Đang kết nối máy chủ cập nhật…"),
                                QStringLiteral("Đang kiểm tra phiên bản client") };
    for (const QString &text : expected) {
        QVERIFY2(texts.contains(text), qPrintable(text));
    }
    QCOMPARE(texts.filter(QStringLiteral("Khai mở giang hồ Brasmere")).size(), 1);
    QCOMPARE(texts.size(), expected.size() + 1);
}

void TestReviewMode::outputDirectory_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("shellSetup");
    QTest::addColumn<QByteArray>("expectedDir");

    QTest::newRow("unset") << false << QByteArray() << QString() << QByteArray("quorin-review");
    QTest::newRow("relative") << true << QByteArray("out/review") << QString()
                              << QByteArray("out/review");
    // Set but empty would otherwise mean files right under "/".
    QTest::newRow("empty") << true << QByteArray() << QString() << QByteArray("quorin-review");
    // Its path read as text names another folder, with U+FFFD for the
    // byte 0xff, which two such folders would share.
    QTest::newRow("working directory not valid UTF-8")
            << false << QByteArray()
            << QStringLiteral("mkdir \"$(printf 'a\\377b')\" && cd \"$(printf 'a\\377b')\"")
            << QByteArray("a\xff"
                          "b/quorin-review");
}

void TestReviewMode::outputDirectory()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, value);
    QFETCH(QString, shellSetup);
    QFETCH(QByteArray, expectedDir);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QCOMPARE(runProgram({ QStringLiteral("--quorin-review") }, work.path(), set ? &value : nullptr,
                        shellSetup),
             0);
    const QByteArray output = QFile::encodeName(work.path()) + '/' + expectedDir + '/';
    const bool reportWritten = existsAsBytes(output + "runtime.json");
    const bool lastFrameSaved = existsAsBytes(output + QFile::encodeName(frameName(23)));
    const int entries = entryCount(work.path());
    emptyDirectory(work.path());
    QVERIFY(reportWritten);
    QVERIFY(lastFrameSaved);
    // Nothing went anywhere else.
    QCOMPARE(entries, 1);
}

void TestReviewMode::failures_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("firstFrame");
    QTest::addColumn<bool>("lastFrame");

    // The output directory would have to live inside a regular file.
    QTest::newRow("directory cannot be made")
            << QStringLiteral("file as parent") << 3 << false << false;
    QTest::newRow("report cannot be opened")
            << QStringLiteral("report is a directory") << 4 << true << true;
    // A link to a device: the writer takes nothing but a regular file for a
    // target, so no report is written, and the device stays what it was.
    QTest::newRow("report cannot be written")
            << QStringLiteral("report on a full disk") << 4 << true << true;
    // The review stops at the first frame cut short, and no part of it
    // stands under the frame's name.
    QTest::newRow("frame cut short") << QStringLiteral("size cap") << 3 << false << false;
    // Opening a pipe would wait for a reader for ever; it counts as not saved.
    QTest::newRow("frame is a named pipe") << QStringLiteral("frame pipe") << 3 << true << false;
    QTest::newRow("report is a named pipe") << QStringLiteral("report pipe") << 4 << true << true;
    // The snapshot and the icon are extras: the review goes on without them.
    QTest::newRow("snapshot and icon not saved")
            << QStringLiteral("snapshot pipe, icon directory") << 0 << true << true;
    // No path to put "quorin-review" in; the root is no stand-in for it.
    QTest::newRow("working directory removed")
            << QStringLiteral("removed working directory") << 3 << false << false;
    // Under UTF-8 the byte 0xff decodes to a replacement character, which
    // would name another directory than the one given.
    QTest::newRow("output path not decodable")
            << QStringLiteral("undecodable byte") << 3 << false << false;
}

void TestReviewMode::failures()
{
    QFETCH(QString, obstacle);
    QFETCH(int, exitCode);
    QFETCH(bool, firstFrame);
    QFETCH(bool, lastFrame);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QDir output(work.filePath(QStringLiteral("out")));
    QString workingDir = work.path();
    bool outputConfigured = true;
    QString shellSetup;
    const QString fullDisk = QStringLiteral("/dev/full");
    if (obstacle == QLatin1String("file as parent")) {
        QFile blocker(work.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        output.setPath(work.filePath(QStringLiteral("blocker/out")));
    } else if (obstacle == QLatin1String("report is a directory")) {
        QVERIFY(output.mkpath(QStringLiteral("runtime.json")));
    } else if (obstacle == QLatin1String("report on a full disk")) {
        if (!isCharacterDevice(fullDisk)) {
            QSKIP("this system has no /dev/full");
        }
        QVERIFY(output.mkpath(QStringLiteral(".")));
        QVERIFY(QFile::link(fullDisk, output.filePath(QStringLiteral("runtime.json"))));
    } else if (obstacle == QLatin1String("size cap")) {
        const qint64 frameSize = cleanFrameSize();
        QVERIFY(frameSize > 0);
        shellSetup = fileSizeCapUnder(frameSize);
    } else if (obstacle == QLatin1String("frame pipe")) {
        QVERIFY(output.mkpath(QStringLiteral(".")));
        QVERIFY(makeNamedPipe(output.filePath(frameName(2))));
    } else if (obstacle == QLatin1String("report pipe")) {
        QVERIFY(output.mkpath(QStringLiteral(".")));
        QVERIFY(makeNamedPipe(output.filePath(QStringLiteral("runtime.json"))));
    } else if (obstacle == QLatin1String("snapshot pipe, icon directory")) {
        QVERIFY(output.mkpath(QStringLiteral("window-icon.png")));
        QVERIFY(makeNamedPipe(output.filePath(QStringLiteral("snapshot.png"))));
    } else if (obstacle == QLatin1String("removed working directory")) {
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("gone")));
        workingDir = work.filePath(QStringLiteral("gone"));
        output.setPath(work.filePath(QStringLiteral("gone/quorin-review")));
        outputConfigured = false;
        shellSetup = QStringLiteral("rmdir \"$PWD\"");
    } else {
        outputConfigured = false;
        shellSetup = QStringLiteral(
                "export LC_ALL=C.UTF-8 QUORIN_REVIEW_OUTPUT=\"$(printf 'out\\377')\"");
    }

    const QByteArray outputPath = QFile::encodeName(output.path());
    QCOMPARE(runProgram({ QStringLiteral("--quorin-review") }, workingDir,
                        outputConfigured ? &outputPath : nullptr, shellSetup),
             exitCode);
    QCOMPARE(output.exists(frameName(0)), firstFrame);
    QCOMPARE(output.exists(frameName(23)), lastFrame);
    if (exitCode == 0) {
        QVERIFY(QFileInfo(output.filePath(QStringLiteral("runtime.json"))).isFile());
    }
    if (!firstFrame) {
        // Nor under another name.
        QCOMPARE(picturesBelow(work.path()), QStringList());
    }
    if (output.exists()) {
        QCOMPARE(strayEntries(output), QStringList());
    }
    if (obstacle == QLatin1String("report on a full disk")) {
        QVERIFY(isCharacterDevice(fullDisk));
    }
}

void TestReviewMode::snapshotEndsFirst()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QCOMPARE(runProgram({ QStringLiteral("--quorin-review"), QStringLiteral("--snapshot") },
                        work.path(), nullptr),
             0);
    QVERIFY(QDir(work.path()).exists(QStringLiteral("BRASMERE_TOLVANE_demo_ver_1.png")));
    // The review had made its directory but had not begun to capture.
    const QDir output(work.filePath(QStringLiteral("quorin-review")));
    QVERIFY(output.exists());
    QCOMPARE(output.entryList(QDir::Files), QStringList());
}

void TestReviewMode::verifyEndsFirst()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const int code = runProgram({ QStringLiteral("--verify"), QStringLiteral("--quorin-review") },
                                work.path(), nullptr);
    const QJsonObject verdict = readJson(work.filePath(QStringLiteral("verification.json")));
    QVERIFY(verdict.contains(QStringLiteral("passed")));
    QCOMPARE(code, verdict.value(QStringLiteral("passed")).toBool() ? 0 : 1);
    // A few frames, but the review never finished.
    const QDir output(work.filePath(QStringLiteral("quorin-review")));
    QVERIFY(output.exists(frameName(0)));
    QVERIFY(!output.exists(frameName(23)));
    QVERIFY(!output.exists(QStringLiteral("runtime.json")));
}

void TestReviewMode::optionIsAWholeArgument_data()
{
    QTest::addColumn<QString>("argument");

    QTest::newRow("letter case") << QStringLiteral("--Quorin-Review");
    QTest::newRow("appended value") << QStringLiteral("--quorin-review=1");
    QTest::newRow("single dash") << QStringLiteral("-quorin-review");
}

void TestReviewMode::optionIsAWholeArgument()
{
    QFETCH(QString, argument);

    // The snapshot ends the run; a review, had it started, would have made its directory.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QCOMPARE(runProgram({ argument, QStringLiteral("--snapshot") }, work.path(), nullptr), 0);
    QVERIFY(!QDir(work.path()).exists(QStringLiteral("quorin-review")));
}

QTEST_GUILESS_MAIN(TestReviewMode)
#include "tst_reviewmode.moc"
