/*
 * Checks the launcher's bundled resources from outside, opening each Qt resource by path and
 * comparing its format, size, pixels, timing, text or byte layout against fixed expectations.
 * Shared constants tie tests together: the fire clip's frame size must equal fireRect, whose art
 * must match the clip's border, and the theme's animation entry must equal firePath. Helpers read
 * whole files, convert images to 32-bit ARGB so scan lines can be read as QRgb arrays, and measure
 * colour distance. One test installs a global message handler that fills a shared list, restoring
 * the previous handler before it asserts anything.
 */
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMovie>
#include <QPixmap>
#include <QRawFont>
#include <QUrl>
#include <QtEndian>
#include <QtTest>

namespace {

// Resource paths shared by several tests; firePath is also the value the theme file must name as
// its animation.
const QString backgroundPath = QStringLiteral(":/brasmere/background-v1.png");
const QString firePath = QStringLiteral(":/brasmere/fire.gif");
const QString newsCssPath = QStringLiteral(":/brasmere/news.css");
const QString themeIconPath = QStringLiteral(":/theme/icon.png");

// The fire plays at this place of the art; its frames must match the art there.
const QRect fireRect(576, 96, 448, 608);
// Nothing outside this rectangle of the art may be visible.
const QRect visibleLimit(QPoint(8, 8), QPoint(1527, 989));
// Clear of the ornamented outline on every side: all of it is the window's body.
const QRect body(QPoint(60, 80), QPoint(1475, 940));
// An exact value, not a minimum: every pixel of the body and of each area listed in
// backgroundBodyAlpha_data must carry it.
constexpr int bodyAlpha = 253;

// Global, so it keeps old entries across rows; missingStyleSheetPictures clears it before each
// capture.
QStringList collectedMessages;

// Drops the type and context and keeps only the text, so captured messages compare as a plain
// list.
void collectMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    collectedMessages << message;
}

// Yields an empty array when the file cannot be opened, so callers checking isEmpty treat a
// missing resource like an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return file.readAll();
}

// An unreadable path gives a null image here; callers catch it through a size or isNull check
// afterwards.
QImage loadArgb(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

// Largest difference of one colour channel between two colours.
int channelDistance(QRgb a, QRgb b)
{
    // Alpha is ignored. Example: (10,200,30) against (14,190,31) gives max(4,10,1) = 10.
    return qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                qAbs(qBlue(a) - qBlue(b)));
}

} // namespace

// Each private slot is run by QTest; a slot named X_data adds rows that X reads back with QFETCH,
// one run per row.
class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void imageFormat_data();
    void imageFormat();
    void windowIconAndSmallIconDiffer();
    void fonts_data();
    void fonts();
    void fireClipTiming();
    void fireFramesOpaque();
    void fireMovieLoops();
    void fireEdgesMatchBackground();
    void backgroundTransparentOutsideLimit();
    void backgroundBodyAlpha_data();
    void backgroundBodyAlpha();
    void newsCssThroughQrcUrl();
    void newsCssContent();
    void themeFile();
    void missingStyleSheetPictures_data();
    void missingStyleSheetPictures();
    void windowsIconGroup();
};

void TestResources::imageFormat_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("alpha");
    QTest::newRow("background") << backgroundPath << QByteArray("png") << QSize(1536, 1024) << true;
    // The clip carries no transparency: the fire surface feathers it at paint time.
    QTest::newRow("fire") << firePath << QByteArray("gif") << QSize(448, 608) << false;
    QTest::newRow("window icon") << themeIconPath << QByteArray("png") << QSize(256, 256) << true;
    QTest::newRow("small icon") << QStringLiteral(":/data/Res/Icon.png") << QByteArray("png")
                                << QSize(48, 48) << true;
}

void TestResources::imageFormat()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QFETCH(bool, alpha);

    QImageReader reader(path);
    // Format and size come from the header before read(); the decoded image must then agree, so a
    // header that disagrees with the pixels fails.
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), size);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    QCOMPARE(image.hasAlphaChannel(), alpha);
}

void TestResources::windowIconAndSmallIconDiffer()
{
    const QByteArray large = readAll(themeIconPath);
    const QByteArray small = readAll(QStringLiteral(":/data/Res/Icon.png"));
    QVERIFY(!large.isEmpty());
    QVERIFY(!small.isEmpty());
    // Compared as bytes: the two icons must be distinct files, not one file registered under two
    // names.
    QVERIFY(large != small);
}

void TestResources::fonts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("style");
    const QString dir = QStringLiteral(":/data/Res/UI_GALVERINSHORE_NET/");
    // "OTTO" marks CFF outlines, version 1.0 TrueType ones.
    QTest::newRow("Philosopher") << dir + QStringLiteral("Philosopher-Bold.otf")
                                 << QByteArray("OTTO") << QStringLiteral("Philosopher")
                                 << QStringLiteral("Bold");
    QTest::newRow("Fz Title Game")
            << dir + QStringLiteral("FzTitleGameV2.ttf") << QByteArray("\x00\x01\x00\x00", 4)
            << QStringLiteral("Fz Title Game V2") << QStringLiteral("Regular");
    QTest::newRow("Tahoma") << dir + QStringLiteral("TAHOMABD.TTF")
                            << QByteArray("\x00\x01\x00\x00", 4) << QStringLiteral("Tahoma")
                            << QStringLiteral("Bold");
}

void TestResources::fonts()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, signature);
    QFETCH(QString, family);
    QFETCH(QString, style);

    const QByteArray data = readAll(path);
    // The first four bytes are the sfnt version tag; a wrong outline type fails here before
    // QRawFont parses anything.
    QCOMPARE(data.left(4), signature);
    // The pixel size 12 does not affect the family and style names compared next.
    const QRawFont font(data, 12);
    QVERIFY(font.isValid());
    QCOMPARE(font.familyName(), family);
    QCOMPARE(font.styleName(), style);
}

void TestResources::fireClipTiming()
{
    QImageReader reader(firePath);
    QVERIFY(reader.supportsAnimation());
    QCOMPARE(reader.imageCount(), 48);
    // Qt reports a clip that repeats without end as -1.
    QCOMPARE(reader.loopCount(), -1);

    QMap<int, int> framesPerDelay;
    int total = 0;
    int frames = 0;
    while (reader.canRead()) {
        QVERIFY2(!reader.read().isNull(), qPrintable(reader.errorString()));
        ++frames;
        // The delay is read after each frame, so every frame contributes exactly one delay to both
        // the histogram and the total.
        ++framesPerDelay[reader.nextImageDelay()];
        total += reader.nextImageDelay();
    }
    QCOMPARE(frames, 48);
    QCOMPARE(framesPerDelay.value(60), 36);
    QCOMPARE(framesPerDelay.value(70), 12);
    QCOMPARE(framesPerDelay.size(), 2);
    // 36 × 60 + 12 × 70 = 2160 + 840 = 3000 ms, so one pass of the clip lasts three seconds; the
    // size check of 2 rules out any third delay value.
    QCOMPARE(total, 3000);
}

void TestResources::fireFramesOpaque()
{
    QImageReader reader(firePath);
    int frame = 0;
    while (reader.canRead()) {
        // After conversion, a GIF frame without transparency reports alpha 255 everywhere, so any
        // lower alpha means a transparent palette entry is in use.
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!image.isNull());
        for (int y = 0; y < image.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(line[x]) != 255) {
                    // Stops at the first non-opaque pixel and names its frame and coordinates.
                    QFAIL(qPrintable(QStringLiteral("frame %1 not opaque at %2,%3")
                                             .arg(frame)
                                             .arg(x)
                                             .arg(y)));
                }
            }
        }
        ++frame;
    }
    QCOMPARE(frame, 48);
}

void TestResources::fireMovieLoops()
{
    QMovie movie(firePath);
    QVERIFY(movie.isValid());
    QCOMPARE(movie.frameCount(), 48);
    QCOMPARE(movie.loopCount(), -1);
}

// The paint-time feathering fades only the outermost few pixels of the clip, so
// its border must already look like the art around it.
void TestResources::fireEdgesMatchBackground()
{
    const QImage art = loadArgb(backgroundPath).copy(fireRect);
    // Guards against fireRect reaching outside the art, which would make copy return an image of a
    // different size.
    QCOMPARE(art.size(), fireRect.size());
    QVector<QPoint> border;
    for (int x = 0; x < art.width(); ++x) {
        border << QPoint(x, 0) << QPoint(x, art.height() - 1);
    }
    // The columns skip the first and last rows, already added above, so each corner appears once:
    // for 448 × 608 that is 2·448 + 2·606 = 2108 points.
    for (int y = 1; y < art.height() - 1; ++y) {
        border << QPoint(0, y) << QPoint(art.width() - 1, y);
    }

    QImageReader reader(firePath);
    int frame = 0;
    while (reader.canRead()) {
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), art.size());
        qint64 sum = 0;
        int worst = 0;
        for (const QPoint &p : border) {
            const int distance = channelDistance(image.pixel(p), art.pixel(p));
            sum += distance;
            worst = qMax(worst, distance);
        }
        // Dithering onto a palette of 256 colours leaves a little noise, no more.
        const double mean = double(sum) / border.size();
        // Example: a border sum of 10540 over 2108 points gives a mean of 5.0, which passes; a
        // single pixel off by more than 40 still fails through the worst value.
        QVERIFY2(mean < 6.0, qPrintable(QStringLiteral("frame %1: mean %2").arg(frame).arg(mean)));
        QVERIFY2(worst <= 40,
                 qPrintable(QStringLiteral("frame %1: worst %2").arg(frame).arg(worst)));
        ++frame;
    }
    QCOMPARE(frame, 48);
}

void TestResources::backgroundTransparentOutsideLimit()
{
    const QImage art = loadArgb(backgroundPath);
    QCOMPARE(art.size(), QSize(1536, 1024));
    for (int y = 0; y < art.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(art.constScanLine(y));
        for (int x = 0; x < art.width(); ++x) {
            // Pixels inside visibleLimit are not checked here; backgroundBodyAlpha covers the body
            // within it.
            if (!visibleLimit.contains(x, y) && qAlpha(line[x]) != 0) {
                QFAIL(qPrintable(QStringLiteral("visible pixel at %1,%2").arg(x).arg(y)));
            }
        }
    }
}

void TestResources::backgroundBodyAlpha_data()
{
    QTest::addColumn<QRect>("area");
    // Every pixel of the body, then the places the widgets and the fire sit on.
    QTest::newRow("body") << body;
    QTest::newRow("fire") << fireRect;
    QTest::newRow("news") << QRect(133, 421, 395, 227);
    QTest::newRow("progress trough") << QRect(277, 714, 966, 19);
    QTest::newRow("start plate") << QRect(616, 827, 307, 86);
    QTest::newRow("caption medallions") << QRect(1318, 90, 106, 48);
}

void TestResources::backgroundBodyAlpha()
{
    QFETCH(QRect, area);

    const QImage art = loadArgb(backgroundPath);
    // Both bounds are inclusive because QRect's bottom and right name the last pixel: body from
    // (60,80) to (1475,940) spans 1416 × 861 pixels.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qAlpha(art.pixel(x, y)) != bodyAlpha) {
                QFAIL(qPrintable(QStringLiteral("alpha %1 at %2,%3")
                                         .arg(qAlpha(art.pixel(x, y)))
                                         .arg(x)
                                         .arg(y)));
            }
        }
    }
}

void TestResources::newsCssThroughQrcUrl()
{
    const QUrl url(QStringLiteral("qrc:/brasmere/news.css"));
    QCOMPARE(url.scheme(), QStringLiteral("qrc"));
    // url.path() drops the scheme, and the leading ':' turns "qrc:/brasmere/news.css" back into
    // ":/brasmere/news.css", the same resource newsCssPath names.
    const QByteArray viaUrl = readAll(QLatin1Char(':') + url.path());
    QVERIFY(!viaUrl.isEmpty());
    QCOMPARE(viaUrl, readAll(newsCssPath));
}

void TestResources::newsCssContent()
{
    const QStringList expected = {
        QStringLiteral("html, body {"),
        QStringLiteral("  margin: 0 !important;"),
        QStringLiteral("  padding: 0 !important;"),
        QStringLiteral("  background: transparent !important;"),
        QStringLiteral("  color: #402319 !important;"),
        QStringLiteral("  font: 13px Georgia !important;"),
        QStringLiteral("}"),
        QStringLiteral("ul { margin: 0 !important; padding: 0 3px !important; }"),
        QStringLiteral("li { border-color: #b79876 !important; }"),
        QStringLiteral("a {"),
        QStringLiteral("  background: transparent !important;"),
        QStringLiteral("  color: #402319 !important;"),
        QStringLiteral("  border-color: #b79876 !important;"),
        QStringLiteral("  padding: 8px 3px !important;"),
        QStringLiteral("  text-decoration: none !important;"),
        QStringLiteral("}"),
        QStringLiteral("a:hover { background: rgba(166,105,62,.18) !important; }"),
        QStringLiteral("small, .date { color: #83552d !important; font: 10px Tahoma !important; }"),
        QStringLiteral("::-webkit-scrollbar { width: 4px; height: 4px; }"),
        QStringLiteral("::-webkit-scrollbar-track { background: transparent; }"),
        QStringLiteral("::-webkit-scrollbar-thumb { background: #a47a4c; border-radius: 2px; }"),
    };
    const QByteArray data = readAll(newsCssPath);
    // The byte count gives a short failure first; the next line demands the exact lines joined by
    // LF with one trailing newline, so CRLF endings or a missing final newline fail.
    QCOMPARE(data.size(), 743);
    QCOMPARE(QString::fromUtf8(data), expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TestResources::themeFile()
{
    const QByteArray data = readAll(QStringLiteral(":/theme/theme.json"));
    // The file must begin with a brace, then CRLF, then a key indented by two spaces.
    QVERIFY(data.startsWith("{\r\n  \""));
    // Each LF must belong to a CRLF pair; a single bare LF makes the two counts differ.
    QCOMPARE(data.count('\n'), data.count("\r\n"));
    // Written as UTF-8, not escaped.
    QVERIFY(data.contains(QStringLiteral("Brasmere Kiếm Hiệp — Tolvane").toUtf8()));

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(document.isObject());
    const QJsonObject theme = document.object();
    const QStringList keys = { QStringLiteral("id"),        QStringLiteral("news_url"),
                               QStringLiteral("news_file"), QStringLiteral("updater_upload_path"),
                               QStringLiteral("title"),     QStringLiteral("accent"),
                               QStringLiteral("animation") };
    QCOMPARE(theme.size(), keys.size());
    // QJsonObject sorts its keys, so the file's own order is read from the text.
    int previous = -1;
    for (const QString &key : keys) {
        // Finds each key at the start of a line with a two-space indent; a missing key yields -1,
        // which fails because previous starts at -1 and at must be strictly greater.
        const int at = data.indexOf("\n  \"" + key.toUtf8() + "\": ");
        QVERIFY2(at > previous, qPrintable(key));
        previous = at;
    }
    QCOMPARE(theme.value(QStringLiteral("id")).toString(), QStringLiteral("BRASMERE_TOLVANE"));
    const QUrl newsUrl(theme.value(QStringLiteral("news_url")).toString());
    QCOMPARE(newsUrl.scheme(), QStringLiteral("https"));
    QCOMPARE(newsUrl.path(), QStringLiteral("/launcher/ctc_news.php"));
    QCOMPARE(theme.value(QStringLiteral("news_file")).toString(), QStringLiteral("ctc_news.php"));
    QCOMPARE(theme.value(QStringLiteral("updater_upload_path")).toString(),
             QStringLiteral("/autoupdate/hostfile/AutoUpdate.exe"));
    QCOMPARE(theme.value(QStringLiteral("title")).toString(),
             QStringLiteral("Brasmere Kiếm Hiệp — Tolvane"));
    QCOMPARE(theme.value(QStringLiteral("accent")).toString(), QStringLiteral("#e58d4d"));
    // Ties the theme to the same clip every fire test reads.
    QCOMPARE(theme.value(QStringLiteral("animation")).toString(), firePath);
}

void TestResources::missingStyleSheetPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("tia1") << QStringLiteral("tia1.png");
    QTest::newRow("tia2") << QStringLiteral("tia2.png");
    QTest::newRow("banquyen") << QStringLiteral("banquyen.png");
    QTest::newRow("since") << QStringLiteral("since.png");
}

void TestResources::missingStyleSheetPictures()
{
    QFETCH(QString, name);

    const QString path = QStringLiteral(":/data/Res/UI_GALVERINSHORE_NET/") + name;
    // The picture must really be absent, or the load below would not exercise the missing-file
    // path.
    QVERIFY(!QFile::exists(path));
    collectedMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    const QPixmap pixmap(path);
    // Restored before any assertion, so a failing check cannot leave collectMessage installed for
    // later tests.
    qInstallMessageHandler(previous);
    QVERIFY(pixmap.isNull());
    // Loading an absent picture must stay silent: no warning may reach the handler.
    QCOMPARE(collectedMessages, QStringList());
}

// The Windows executable's icon group: PNG images of seven sizes, the largest
// the very file the window icon comes from.
void TestResources::windowsIconGroup()
{
    // The path comes from a build-time macro, not from a resource.
    QFile file(QStringLiteral(BRASMERE_WINDOWS_ICON));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    QVERIFY(ico.size() > 6);
    const auto *bytes = reinterpret_cast<const uchar *>(ico.constData());
    // ICO header: a reserved word of 0, then type 1 for icons, then the image count, all
    // little-endian.
    QCOMPARE(qFromLittleEndian<quint16>(bytes), quint16(0));
    QCOMPARE(qFromLittleEndian<quint16>(bytes + 2), quint16(1));
    const QVector<int> sizes = { 16, 24, 32, 48, 64, 128, 256 };
    QCOMPARE(int(qFromLittleEndian<quint16>(bytes + 4)), sizes.size());
    // Six header bytes plus a 16-byte directory entry per image; for seven images that is 118
    // bytes, checked before any entry is read.
    QVERIFY(ico.size() >= 6 + 16 * sizes.size());

    for (int i = 0; i < sizes.size(); ++i) {
        const uchar *entry = bytes + 6 + 16 * i;
        // A width byte of 0 stands for 256, since one byte cannot hold that value.
        const int side = entry[0] == 0 ? 256 : entry[0];
        QCOMPARE(side, sizes.at(i));
        QCOMPARE(int(entry[1] == 0 ? 256 : entry[1]), sizes.at(i));
        // Bytes 6–7 of the entry hold the bit count, which must be 32 for each image.
        QCOMPARE(qFromLittleEndian<quint16>(entry + 6), quint16(32));
        const quint32 length = qFromLittleEndian<quint32>(entry + 8);
        const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
        // Offset and length are read from bytes 12 and 8; their sum is widened to qint64 so a
        // large offset cannot wrap before it is compared with the file size.
        QVERIFY(qint64(offset) + length <= ico.size());
        const QByteArray png = ico.mid(int(offset), int(length));
        QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
        const QImage image = QImage::fromData(png, "PNG");
        QCOMPARE(image.size(), QSize(side, side));
        if (side == 256) {
            // The largest image must be byte-identical to the window icon resource.
            QCOMPARE(png, readAll(themeIconPath));
        }
    }
}

// QTEST_MAIN creates the application object before the slots run, which QPixmap requires.
QTEST_MAIN(TestResources)

#include "tst_resources.moc"
