#include "review/outputfile.h"
#include "support/filesondisk.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

const QByteArray earlierBytes("the earlier, whole file\n");

bool placeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A longer file at path, whose tail would show if it were not replaced.
bool placeLongerFile(const QString &path)
{
    return placeFile(path, QByteArray(1 << 20, 'x'));
}

// Small enough to wait in a write buffer until the end, so only a checked
// flush sees the disk refuse it; with straight alpha and a gradient so the
// encoders have something to get wrong.
QImage smallPicture()
{
    QImage image(16, 12, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixelColor(x, y, QColor(x * 16, y * 20, 200, 40 + x * 10));
        }
    }
    return image;
}

// Caps the size of every file this process writes, as `ulimit -f` does, for
// its lifetime; a write past the cap fails instead of ending the process.
class FileSizeCap
{
public:
    explicit FileSizeCap(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = m_saved;
        capped.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    FileSizeCap(const FileSizeCap &) = delete;
    FileSizeCap &operator=(const FileSizeCap &) = delete;

private:
    rlimit m_saved = {};
    void (*m_savedHandler)(int) = nullptr;
};

} // namespace

class TestOutputFile : public QObject
{
    Q_OBJECT

private slots:
    void writesWholeFile_data();
    void writesWholeFile();
    void savesAsQImageDoes_data();
    void savesAsQImageDoes();
    void failsWhenNotWrittenWhole_data();
    void failsWhenNotWrittenWhole();
};

void TestOutputFile::writesWholeFile_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("writtenFile");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("new file") << QString() << QStringLiteral("runtime.json")
                              << QStringList{ "runtime.json" };
    // Its tail must not stay behind, and its owner's choice of who may read
    // it carries over.
    QTest::newRow("rewrite") << QStringLiteral("longer file, mode 0640")
                             << QStringLiteral("runtime.json") << QStringList{ "runtime.json" };
    // The link stays a link; its target, in another folder, gets the bytes.
    QTest::newRow("relative link")
            << QStringLiteral("link to kept/report.json") << QStringLiteral("kept/report.json")
            << QStringList{ "kept", "kept/report.json", "runtime.json" };
    QTest::newRow("link to a file not made yet")
            << QStringLiteral("link to kept/new.json") << QStringLiteral("kept/new.json")
            << QStringList{ "kept", "kept/new.json", "runtime.json" };
}

void TestOutputFile::writesWholeFile()
{
    QFETCH(QString, setup);
    QFETCH(QString, writtenFile);
    QFETCH(QStringList, entries);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("runtime.json"));
    // What a plain new file gets here: the mode a new output must have.
    const QString reference = dir.filePath(QStringLiteral("reference"));
    QVERIFY(placeFile(reference, QByteArray()));
    QFile::Permissions expectedPermissions = QFile::permissions(reference);
    QVERIFY(QFile::remove(reference));

    if (setup.startsWith(QLatin1String("longer file"))) {
        QVERIFY(placeLongerFile(path));
        QVERIFY(QFile::setPermissions(path,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        expectedPermissions = QFile::permissions(path);
    } else if (setup.startsWith(QLatin1String("link to "))) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("kept")));
        if (setup.endsWith(QLatin1String("report.json"))) {
            QVERIFY(placeLongerFile(dir.filePath(writtenFile)));
        }
        QVERIFY(QFile::link(setup.mid(8), path));
    }

    const QByteArray bytes("{\n    \"frames\": 24\n}\n");
    QVERIFY(writeWholeFile(path, bytes));
    QCOMPARE(contentsOf(dir.filePath(writtenFile)), bytes);
    QCOMPARE(QFile::permissions(dir.filePath(writtenFile)), expectedPermissions);
    QCOMPARE(QFileInfo(path).isSymLink(), setup.startsWith(QLatin1String("link to ")));
    QCOMPARE(entriesBelow(dir.path()), entries);
}

void TestOutputFile::savesAsQImageDoes_data()
{
    QTest::addColumn<QString>("fileName");

    QTest::newRow("png") << QStringLiteral("frame-000.png");
    // QImage::save looks the suffix up in lower case.
    QTest::newRow("upper-case suffix") << QStringLiteral("frame-000.PNG");
    QTest::newRow("another format") << QStringLiteral("frame-000.bmp");
}

void TestOutputFile::savesAsQImageDoes()
{
    QFETCH(QString, fileName);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("reference")));
    const QString reference = dir.filePath(QStringLiteral("reference/") + fileName);
    const QString path = dir.filePath(fileName);
    QVERIFY(placeLongerFile(path));

    const QImage picture = smallPicture();
    QVERIFY(picture.save(reference));
    QVERIFY(savePicture(picture, path));
    QCOMPARE(contentsOf(path), contentsOf(reference));
}

void TestOutputFile::failsWhenNotWrittenWhole_data()
{
    QTest::addColumn<QString>("obstacle");

    // Nothing can replace it, even as root.
    QTest::newRow("a directory in its place") << QStringLiteral("directory");
    QTest::newRow("missing directory") << QStringLiteral("missing");
    // A device is never written through nor replaced: run as root, a
    // replacing writer would rename its file over /dev/full itself.
    QTest::newRow("link to a full disk") << QStringLiteral("/dev/full");
    // Opening it would wait for a reader for ever.
    QTest::newRow("named pipe") << QStringLiteral("pipe");
    QTest::newRow("links in a loop") << QStringLiteral("loop");
    // The bytes stop short; the earlier file must come through whole.
    QTest::newRow("rewrite cut short") << QStringLiteral("size cap");
}

void TestOutputFile::failsWhenNotWrittenWhole()
{
    QFETCH(QString, obstacle);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(QStringLiteral("picture.png"));
    if (obstacle == QLatin1String("directory")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("picture.png")));
    } else if (obstacle == QLatin1String("missing")) {
        path = dir.filePath(QStringLiteral("missing/picture.png"));
    } else if (obstacle == QLatin1String("/dev/full")) {
        if (!isCharacterDevice(obstacle)) {
            QSKIP("this system has no /dev/full");
        }
        QVERIFY(QFile::link(obstacle, path));
    } else if (obstacle == QLatin1String("pipe")) {
        QVERIFY(makeNamedPipe(path));
    } else if (obstacle == QLatin1String("loop")) {
        QVERIFY(QFile::link(QStringLiteral("other.png"), path));
        QVERIFY(QFile::link(QStringLiteral("picture.png"),
                            dir.filePath(QStringLiteral("other.png"))));
    } else {
        QVERIFY(placeFile(path, earlierBytes));
    }
    const QStringList entries = entriesBelow(dir.path());

    {
        std::unique_ptr<FileSizeCap> cap;
        if (obstacle == QLatin1String("size cap")) {
            cap = std::make_unique<FileSizeCap>(64);
        }
        QVERIFY(!writeWholeFile(path, QByteArray(100, 'x')));
        QVERIFY(!savePicture(smallPicture(), path));
    }

    // Nothing new is left anywhere, and what stood there stands unchanged.
    QCOMPARE(entriesBelow(dir.path()), entries);
    if (obstacle == QLatin1String("size cap")) {
        QCOMPARE(contentsOf(path), earlierBytes);
    }
    if (obstacle == QLatin1String("/dev/full")) {
        QVERIFY(isCharacterDevice(obstacle));
    }
}

QTEST_APPLESS_MAIN(TestOutputFile)
#include "tst_outputfile.moc"
