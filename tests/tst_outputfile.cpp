#include "review/outputfile.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A longer file at path, whose tail would show if it were not replaced.
bool placeLongerFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(1 << 20, 'x')) == 1 << 20;
}

// Small enough to wait in the file's write buffer until the end, so only a
// checked flush sees the disk refuse it; with straight alpha and a gradient so
// the encoders have something to get wrong.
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

} // namespace

class TestOutputFile : public QObject
{
    Q_OBJECT

private slots:
    void writesWholeFile();
    void savesAsQImageDoes_data();
    void savesAsQImageDoes();
    void failsWhenNotWrittenWhole_data();
    void failsWhenNotWrittenWhole();
};

void TestOutputFile::writesWholeFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("runtime.json"));
    QVERIFY(placeLongerFile(path));

    const QByteArray bytes("{\n    \"frames\": 24\n}\n");
    QVERIFY(writeWholeFile(path, bytes));
    QCOMPARE(contentsOf(path), bytes);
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
    // Opens fine, but refuses every byte once they are flushed.
    QTest::newRow("full disk") << QStringLiteral("/dev/full");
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
    } else {
        if (!QFile::exists(obstacle)) {
            QSKIP("this system has no /dev/full");
        }
        QVERIFY(QFile::link(obstacle, path));
    }

    QVERIFY(!writeWholeFile(path, QByteArray(100, 'x')));
    QVERIFY(!savePicture(smallPicture(), path));
}

QTEST_APPLESS_MAIN(TestOutputFile)
#include "tst_outputfile.moc"
