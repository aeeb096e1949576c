/*
 * Drives the preview review through real, shown widget trees and checks what it writes into
 * report(), textRegion() and its output directory. Before each test, init points
 * QUORIN_REVIEW_OUTPUT at a fresh temporary directory, because the review makes its output
 * directory as soon as it is built. Each test builds and shows a window, waits until it is
 * exposed, and only then builds the review over it. collectTexts fills in the text, font and news
 * findings and the text region. Running it before captureReviewFrame decides which area is blanked
 * when backgrounds are compared, so tests that check frame counts depend on that order.
 */
#include "review/quorinpreviewreview.h"
#include "support/timeouts.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

#include <memory>

namespace {
// Turns a JSON array into a string list; a value that is not an array gives an empty list, and an
// entry that is not a string gives an empty string.
QStringList strings(const QJsonValue &array)
{
    QStringList result;
    for (const QJsonValue &value : array.toArray()) {
        result.append(value.toString());
    }
    return result;
}

// Mirrors the margin the review adds around each text: 8 pixels on every side, so grown(0, 0, 100,
// 20) is QRect(-8, -8, 116, 36), reaching past a window's top-left corner.
QRect grown(int x, int y, int width, int height)
{
    return QRect(x - 8, y - 8, width + 16, height + 16);
}

// A plain background that can change one pixel far away from every text.
class Backdrop : public QWidget
{
public:
    using QWidget::QWidget;

    // Does not repaint by itself; the mark shows at the next paint of the widget.
    void setMarked(bool marked) { m_marked = marked; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // One flat colour, so the marked pixel is the only thing outside the label that can differ
        // between frames.
        painter.fillRect(rect(), QColor(0x40, 0x23, 0x19));
        if (m_marked) {
            painter.setPen(Qt::white);
            // Five pixels in from the bottom-right corner: (195, 115) in the 200 by 120 capture
            // window, well outside the label's grown rectangle, which spans x 12 to 128 and y 12
            // to 48.
            painter.drawPoint(width() - 5, height() - 5);
        }
    }

private:
    bool m_marked = false;
};
} // namespace

class TestQuorinPreviewReview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void beginCaptureFreezesOnlyTheSimulation();
    void collectTextsSkipsHiddenAndTextless();
    void newsRules_data();
    void newsRules();
    void lastWebViewGivesTheSnippet();
    void capture_data();
    void capture();

private:
    // Replaced in init before every test; resetting destroys the previous directory, so no test
    // sees another's frames.
    std::unique_ptr<QTemporaryDir> m_outputDir;
};

void TestQuorinPreviewReview::init()
{
    // Every review makes its output directory at once: keep it out of the build tree.
    m_outputDir.reset(new QTemporaryDir);
    QVERIFY(m_outputDir->isValid());
    // Must be set before any review is constructed in the test body.
    qputenv("QUORIN_REVIEW_OUTPUT", QFile::encodeName(m_outputDir->path()));
}

void TestQuorinPreviewReview::beginCaptureFreezesOnlyTheSimulation()
{
    QWidget window;
    // Flagged timers sit both directly under the window and one level deeper, so the freeze must
    // search all descendants. A false flag or no flag must keep a timer running.
    auto *simulation = new QTimer(&window);
    simulation->setProperty("quorinDemoProgress", true);
    auto *panel = new QWidget(&window);
    auto *deepSimulation = new QTimer(panel);
    deepSimulation->setProperty("quorinDemoProgress", true);
    auto *flaggedOff = new QTimer(&window);
    flaggedOff->setProperty("quorinDemoProgress", false);
    auto *unflagged = new QTimer(&window);
    for (QTimer *timer : { simulation, deepSimulation, flaggedOff, unflagged }) {
        // A minute-long interval, so no timer fires during the test and each one's isActive
        // reflects only the freeze.
        timer->start(60000);
    }

    QuorinPreviewReview review(&window);
    review.beginCapture();
    QVERIFY(!simulation->isActive());
    QVERIFY(!deepSimulation->isActive());
    QVERIFY(flaggedOff->isActive());
    QVERIFY(unflagged->isActive());
    // The texts were inspected on the frozen step.
    QCOMPARE(review.report().keys(),
             QStringList({ QStringLiteral("font_families"), QStringLiteral("font_missing"),
                           QStringLiteral("font_ok"), QStringLiteral("news_ok"),
                           QStringLiteral("news_snippet"), QStringLiteral("visible_texts") }));
}

void TestQuorinPreviewReview::collectTextsSkipsHiddenAndTextless()
{
    QWidget window;
    window.resize(400, 300);
    // At the window's edge: the rectangle reaches beyond the window.
    auto *shown = new QLabel(QStringLiteral("Chạy Lại"), &window);
    shown->setGeometry(0, 0, 100, 20);
    // Whitespace-only text still counts as shown: it is listed in visible_texts and its rectangle
    // joins the region.
    auto *blank = new QLabel(QStringLiteral("  "), &window);
    blank->setGeometry(0, 40, 50, 20);
    // The replacement character yields two findings, each prefixed with this object name.
    auto *broken = new QLabel(QStringLiteral("Đang tải") + QChar(0xFFFD), &window);
    broken->setObjectName(QStringLiteral("lblUpdateMsg2"));
    broken->setGeometry(0, 80, 120, 20);
    // The hidden label and the button inside the hidden box must be left out of both the texts and
    // the region.
    auto *hidden = new QLabel(QStringLiteral("Ẩn"), &window);
    hidden->setGeometry(150, 150, 50, 20);
    hidden->hide();
    auto *hiddenBox = new QWidget(&window);
    hiddenBox->setGeometry(300, 200, 80, 80);
    hiddenBox->hide();
    new QPushButton(QStringLiteral("Auto PK"), hiddenBox);
    QPixmap picture(10, 10);
    picture.fill(Qt::red);
    // A label showing only a pixmap has no text, so it adds neither an entry nor a rectangle.
    auto *pictureLabel = new QLabel(&window);
    pictureLabel->setPixmap(picture);
    pictureLabel->setGeometry(150, 0, 40, 40);
    auto *box = new QWidget(&window);
    box->setGeometry(200, 100, 150, 100);
    // A button without a caption still marks its area as text, but adds no visible_texts entry.
    auto *bare = new QPushButton(box);
    bare->setGeometry(10, 10, 30, 20);
    // The progress bar's area counts as text, while no string of its own appears in visible_texts.
    auto *bar = new QProgressBar(&window);
    bar->setValue(42);
    bar->setGeometry(20, 250, 200, 16);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, stateTimeoutMs));

    QuorinPreviewReview review(&window);
    review.collectTexts();
    const QJsonObject report = review.report();
    QCOMPARE(strings(report.value(QStringLiteral("visible_texts"))),
             QStringList({ QStringLiteral("Chạy Lại"), QStringLiteral("  "),
                           QStringLiteral("Đang tải") + QChar(0xFFFD) }));
    QCOMPARE(strings(report.value(QStringLiteral("font_missing"))),
             QStringList({ QStringLiteral("lblUpdateMsg2: replacement character"),
                           QStringLiteral("lblUpdateMsg2: mojibake encoding (Đang tải")
                                   + QChar(0xFFFD) + QLatin1Char(')') }));
    QCOMPARE(report.value(QStringLiteral("font_ok")).toBool(), false);
    QVERIFY(!report.value(QStringLiteral("font_families")).toArray().isEmpty());
    // No web view exists, so the news verdict is false and the snippet is an empty string.
    QCOMPARE(report.value(QStringLiteral("news_ok")).toBool(), false);
    QCOMPARE(report.value(QStringLiteral("news_snippet")), QJsonValue(QString()));

    QRegion expected;
    expected += grown(0, 0, 100, 20);
    expected += grown(0, 40, 50, 20);
    expected += grown(0, 80, 120, 20);
    expected += grown(210, 110, 30, 20); // the caption-less button, in window coordinates
    expected += grown(20, 250, 200, 16);
    QCOMPARE(review.textRegion(), expected);
}

void TestQuorinPreviewReview::newsRules_data()
{
    QTest::addColumn<QString>("plainText");
    QTest::addColumn<bool>("newsOk");
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<bool>("mojibakeFinding");

    // News needs at least 15 UTF-16 units once trimmed: this text has 14, and the next row adds
    // the one unit that makes 15.
    QTest::newRow("14 units") << QStringLiteral("Tin tức máy ch") << false
                              << QStringLiteral("Tin tức máy ch") << false;
    QTest::newRow("15 units") << QStringLiteral("Tin tức máy chủ") << true
                              << QStringLiteral("Tin tức máy chủ") << false;
    // The news test trims, the text check does not: 15 units, but 14 once trimmed.
    QTest::newRow("14 units and U+0085") << QStringLiteral("Tin tức máy ch") + QChar(0x85) << false
                                         << QStringLiteral("Tin tức máy ch") << true;
    // Only the untrimmed text is suspicious, so the news still counts.
    QTest::newRow("15 units and U+0085") << QStringLiteral("Tin tức máy chủ") + QChar(0x85) << true
                                         << QStringLiteral("Tin tức máy chủ") << true;
    // The U+00C3 U+00A9 pair inside a word is what the mojibake check catches; the text is long,
    // yet news_ok is false.
    const QString decoded = QStringLiteral("Khai mở giang hồ Brasmere: caf") + QChar(0xC3)
            + QChar(0xA9) + QStringLiteral(" và quà tặng tân thủ, cùng bằng hữu tái xuất");
    QTest::newRow("mojibake") << decoded << false << decoded << true;
    // 23 characters repeated eight times and trimmed gives 183 units; the snippet keeps only the
    // first 120.
    const QString longNews = QStringLiteral("Cập nhật tính năng mới ").repeated(8).trimmed();
    QTest::newRow("long") << longNews << true << longNews.left(120) << false;
    // An empty page lists no text and yields no finding, yet its area still joins the region, as
    // the test body checks.
    QTest::newRow("empty page") << QString() << false << QString() << false;
}

void TestQuorinPreviewReview::newsRules()
{
    QFETCH(QString, plainText);
    QFETCH(bool, newsOk);
    QFETCH(QString, snippet);
    QFETCH(bool, mojibakeFinding);

    QWidget window;
    window.resize(300, 200);
    auto *view = new QWebView(&window);
    // The object name prefixes every finding about this view.
    view->setObjectName(QStringLiteral("webView"));
    view->setGeometry(10, 20, 200, 100);
    view->setHtml(plainText.isEmpty() ? QString()
                                      : QStringLiteral("<p>%1</p>").arg(plainText.toHtmlEscaped()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, stateTimeoutMs));
    // Confirms the page's plain text equals the input, with U+0085 intact, so the review sees
    // exactly what each row intends.
    QCOMPARE(view->page()->mainFrame()->toPlainText(), plainText);

    QuorinPreviewReview review(&window);
    review.collectTexts();
    const QJsonObject report = review.report();
    QCOMPARE(report.value(QStringLiteral("news_ok")).toBool(), newsOk);
    QCOMPARE(report.value(QStringLiteral("news_snippet")).toString(), snippet);
    // A finding quotes at most the first 60 units of the page text.
    const QStringList expectedFindings = mojibakeFinding
            ? QStringList{ QStringLiteral("webView: mojibake encoding (") + plainText.left(60)
                           + QLatin1Char(')') }
            : QStringList();
    // The fonts here have no glyph for U+0085 either; only the mojibake verdict matters.
    const QStringList mojibakeFindings =
            strings(report.value(QStringLiteral("font_missing")))
                    .filter(QRegularExpression(QStringLiteral("^webView: mojibake ")));
    QCOMPARE(mojibakeFindings, expectedFindings);
    QCOMPARE(strings(report.value(QStringLiteral("visible_texts"))),
             plainText.isEmpty() ? QStringList() : QStringList{ plainText });
    // A page without text still marks its area as text.
    QCOMPARE(review.textRegion(), QRegion(grown(10, 20, 200, 100)));
}

void TestQuorinPreviewReview::lastWebViewGivesTheSnippet()
{
    QWidget window;
    window.resize(300, 300);
    // This 25-unit page passes the news check; the second view's short text then supplies the
    // snippet, because the last web view found sets the snippet.
    auto *news = new QWebView(&window);
    news->setGeometry(0, 0, 200, 100);
    news->setHtml(QStringLiteral("<p>Khai mở giang hồ Brasmere</p>"));
    auto *shortNews = new QWebView(&window);
    shortNews->setGeometry(0, 150, 200, 100);
    shortNews->setHtml(QStringLiteral("<p>Tin ngắn</p>"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, stateTimeoutMs));

    QuorinPreviewReview review(&window);
    review.collectTexts();
    const QJsonObject report = review.report();
    // One good page is enough; a later short one does not take it back.
    QCOMPARE(report.value(QStringLiteral("news_ok")).toBool(), true);
    QCOMPARE(report.value(QStringLiteral("news_snippet")).toString(), QStringLiteral("Tin ngắn"));
    QCOMPARE(strings(report.value(QStringLiteral("visible_texts"))),
             QStringList(
                     { QStringLiteral("Khai mở giang hồ Brasmere"), QStringLiteral("Tin ngắn") }));
}

void TestQuorinPreviewReview::capture_data()
{
    QTest::addColumn<bool>("inspectTexts");
    QTest::addColumn<bool>("markPixel");
    QTest::addColumn<bool>("withIcon");
    QTest::addColumn<int>("uniqueFrames");

    // The label changes in every frame, but it lies inside the blanked region.
    QTest::newRow("only texts change") << true << false << false << 1;
    // The marked pixel appears from frame 12 on, so frames 0 to 11 share one background and frames
    // 12 to 23 another.
    QTest::newRow("one pixel outside the texts") << true << true << true << 2;
    // Nothing is blanked: every changed text is a new frame.
    QTest::newRow("empty text region") << false << false << true << 24;
}

void TestQuorinPreviewReview::capture()
{
    QFETCH(bool, inspectTexts);
    QFETCH(bool, markPixel);
    QFETCH(bool, withIcon);
    QFETCH(int, uniqueFrames);

    QWidget window;
    window.resize(200, 120);
    // The backdrop covers the whole window, so apart from the label every captured pixel comes
    // from its paintEvent.
    auto *backdrop = new Backdrop(&window);
    backdrop->setGeometry(window.rect());
    auto *label = new QLabel(backdrop);
    label->setGeometry(20, 20, 100, 20);
    if (withIcon) {
        // A 128-pixel icon, which the review must write out at 64 by 64.
        QPixmap icon(128, 128);
        icon.fill(Qt::darkYellow);
        window.setWindowIcon(QIcon(icon));
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, stateTimeoutMs));

    QuorinPreviewReview review(&window);
    // The region is taken from the label's fixed geometry, so every later caption in the loop
    // falls inside the blanked area.
    if (inspectTexts) {
        label->setText(QStringLiteral("Đang tải"));
        review.collectTexts();
    }
    // Twenty-four captures, each with a new caption, so without blanking every frame differs.
    for (int frame = 0; frame < 24; ++frame) {
        label->setText(QStringLiteral("Đang tải: %1").arg(frame));
        backdrop->setMarked(markPixel && frame >= 12);
        review.captureReviewFrame();
    }

    const QJsonObject report = review.report();
    QCOMPARE(report.value(QStringLiteral("frames")).toInt(), 24);
    QCOMPARE(report.value(QStringLiteral("background_unique_frames")).toInt(), uniqueFrames);
    QCOMPARE(report.value(QStringLiteral("background_animated")).toBool(), uniqueFrames > 1);
    QCOMPARE(report.value(QStringLiteral("window_icon")).toBool(), withIcon);

    const QDir output(m_outputDir->path());
    for (int frame = 0; frame < 24; ++frame) {
        // Frame files are numbered from zero and padded to three digits; frame-024 must not exist,
        // so exactly 24 are written.
        QVERIFY(output.exists(QStringLiteral("frame-%1.png").arg(frame, 3, 10, QLatin1Char('0'))));
    }
    QVERIFY(!output.exists(QStringLiteral("frame-024.png")));
    QVERIFY(output.exists(QStringLiteral("runtime.json")));
    // The snapshot is the first frame as rendered, texts and all.
    const QImage first(output.filePath(QStringLiteral("frame-000.png")));
    // A frame has the window's own size, 200 by 120.
    QCOMPARE(first.size(), QSize(200, 120));
    QCOMPARE(QImage(output.filePath(QStringLiteral("snapshot.png")))
                     .convertToFormat(QImage::Format_ARGB32),
             first.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(output.exists(QStringLiteral("window-icon.png")), withIcon);
    if (withIcon) {
        QCOMPARE(QImage(output.filePath(QStringLiteral("window-icon.png"))).size(), QSize(64, 64));
    }
}

// Creates the application object that widgets and web views need before any test runs.
QTEST_MAIN(TestQuorinPreviewReview)
#include "tst_quorinpreviewreview.moc"
