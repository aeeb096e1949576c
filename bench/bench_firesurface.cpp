/*
 * Benchmarks one paint of BrasmereFireSurface at 280 x 380 against PlainFrame drawing the same
 * movie frame as it stands, both rendered into one ARGB32 premultiplied image. initTestCase must
 * run first: it sizes the surface, scales the movie to it, hands the movie over and moves to frame
 * 0. The two benchmark slots measure each widget on its own, and cleanupTestCase times 2000
 * renders of each and logs their ratio.
 */
#include "window/brasmerefiresurface.h"

#include <QElapsedTimer>
#include <QImage>
#include <QMovie>
#include <QPainter>
#include <QtTest>

namespace {

// Renders per widget in nanosecondsPerPaint; its integer division drops any remainder below one
// nanosecond per paint.
constexpr int ratioPaintCount = 2000;

// The same frame drawn as it comes, without the feathering: the floor that
// the feathered paint is measured against.
class PlainFrame : public QWidget
{
public:
    explicit PlainFrame(QMovie *movie, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_movie(movie)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_movie->currentImage());
    }

private:
    QMovie *m_movie;
};

} // namespace

// One paint of the fire surface at the form's size against a plain draw of
// the same frame, both through QWidget::render into the same target.
class BenchFireSurface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void featheredPaint();
    void plainPaint();
    void cleanupTestCase();

private:
    qint64 nanosecondsPerPaint(QWidget *widget);

    BrasmereFireSurface m_surface;
    QMovie *m_movie = nullptr;
    QImage m_target;
};

void BenchFireSurface::initTestCase()
{
    m_surface.resize(280, 380);
    m_movie = new QMovie(QStringLiteral(":/brasmere/fire.gif"), QByteArray(), &m_surface);
    // Scaled to the surface, so the frame, the surface and the target share one size, which the
    // comparison below checks.
    m_movie->setScaledSize(m_surface.size());
    m_surface.setMovie(m_movie);
    // Decodes frame 0, so currentImage holds a picture before any paint asks for it.
    QVERIFY(m_movie->jumpToFrame(0));
    QCOMPARE(m_movie->currentImage().size(), QSize(280, 380));
    m_target = QImage(m_surface.size(), QImage::Format_ARGB32_Premultiplied);
}

void BenchFireSurface::featheredPaint()
{
    QBENCHMARK {
        m_surface.render(&m_target, QPoint(), QRegion(), QWidget::RenderFlags());
    }
}

void BenchFireSurface::plainPaint()
{
    PlainFrame plain(m_movie);
    plain.resize(m_surface.size());
    QBENCHMARK {
        plain.render(&m_target, QPoint(), QRegion(), QWidget::RenderFlags());
    }
}

qint64 BenchFireSurface::nanosecondsPerPaint(QWidget *widget)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < ratioPaintCount; ++i) {
        widget->render(&m_target, QPoint(), QRegion(), QWidget::RenderFlags());
    }
    return timer.nsecsElapsed() / ratioPaintCount;
}

void BenchFireSurface::cleanupTestCase()
{
    PlainFrame plain(m_movie);
    plain.resize(m_surface.size());
    const qint64 feathered = nanosecondsPerPaint(&m_surface);
    const qint64 plainNs = nanosecondsPerPaint(&plain);
    // qMax keeps the divisor at least 1, so a plain average that rounds to 0 ns gives no division
    // by zero.
    qInfo("280 x 380: feathered %lld ns, plain %lld ns, ratio %.2f", feathered, plainNs,
          double(feathered) / double(qMax<qint64>(plainNs, 1)));
}

QTEST_MAIN(BenchFireSurface)
#include "bench_firesurface.moc"
