#include "review/framedigest.h"
#include "review/outputfile.h"
#include "review/quorinpreviewreview.h"
#include "window/demowindow.h"
#include "window/launcherstartup.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {
constexpr int captureIntervalMs = 120;
constexpr int sampleCount = 25; // one review's worth of frames, and one more for an odd count
} // namespace

// One frame of the review, as its capture timer takes it from the real
// launcher window: render, convert, save as PNG the way the review does (whole,
// then renamed over the frame's name), blank the texts in a copy and hash it.
// It has to fit well inside the capture interval, or frames drift.
class BenchReviewCapture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oneCapture();
    void medianAgainstInterval();

private:
    QByteArray capture();

    QTemporaryDir m_outputDir;
    DemoWindow m_window;
    UpdaterForm m_form;
    QRegion m_textRegion;
};

void BenchReviewCapture::initTestCase()
{
    QVERIFY(m_outputDir.isValid());
    qputenv("QUORIN_REVIEW_OUTPUT", QFile::encodeName(m_outputDir.path()));
    buildLauncher(&m_window, &m_form);
    m_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    QCOMPARE(m_window.size(), QSize(960, 640));
    // The texts as the review blanks them; the review itself is not kept, so
    // none of its timers runs during the measurement.
    QuorinPreviewReview review(&m_window);
    review.collectTexts();
    m_textRegion = review.textRegion();
    QVERIFY(!m_textRegion.isEmpty());
}

QByteArray BenchReviewCapture::capture()
{
    const QImage frame = m_window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    if (!savePicture(frame, m_outputDir.filePath(QStringLiteral("frame-000.png")))) {
        return QByteArray();
    }
    return frameDigest(frame, m_textRegion);
}

void BenchReviewCapture::oneCapture()
{
    QByteArray digest;
    QBENCHMARK {
        digest = capture();
    }
    QCOMPARE(digest.size(), 32);
}

void BenchReviewCapture::medianAgainstInterval()
{
    QVector<qint64> samples;
    for (int run = 0; run < sampleCount; ++run) {
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(capture().size(), 32);
        samples.append(elapsed.nsecsElapsed());
    }
    std::sort(samples.begin(), samples.end());
    const double medianMs = samples.at(samples.size() / 2) / 1e6;
    qInfo("median of %d captures: %.1f ms, %.0f%% of the %d ms capture interval", sampleCount,
          medianMs, 100.0 * medianMs / captureIntervalMs, captureIntervalMs);
}

QTEST_MAIN(BenchReviewCapture)
#include "bench_reviewcapture.moc"
