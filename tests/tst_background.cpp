#include "support/launcherfixture.h"
#include "support/timeouts.h"
#include "window/background.h"
#include "window/brasmerefiresurface.h"

#include <QBuffer>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QWindow>
#include <QtTest>

// Takes the art collection out of the resource tree for one scope, as if the
// program had been built without its pictures. The resource macros must be
// used outside any namespace.
class ArtBundleRemoved
{
public:
    ArtBundleRemoved() { Q_CLEANUP_RESOURCE(art); }
    ~ArtBundleRemoved() { Q_INIT_RESOURCE(art); }

private:
    Q_DISABLE_COPY(ArtBundleRemoved)
};

namespace {

constexpr QRgb fireColour = qRgb(214, 98, 31);

QStringList collectedMessages;

void collectMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    collectedMessages << message;
}

// QMovie reads a lone PNG as a one-frame clip; one opaque colour makes every
// change of opacity visible in the rendered alpha.
QByteArray solidPng(const QSize &size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// Renders only what paintEvent draws: no window background, onto clear pixels.
QImage renderAlone(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The surface at the form's size, painting a one-colour clip.
QImage renderSolidFire()
{
    QBuffer clipData;
    clipData.setData(solidPng(QSize(280, 380), fireColour));
    BrasmereFireSurface surface;
    surface.resize(280, 380);
    auto *movie = new QMovie(&clipData, QByteArrayLiteral("png"), &surface);
    movie->setScaledSize(surface.size());
    surface.setMovie(movie);
    if (!movie->jumpToFrame(0)) {
        return QImage();
    }
    return renderAlone(&surface);
}

// Records which widget a mouse press is delivered to.
class PressRecorder : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && !m_receiver) {
            m_receiver = static_cast<QWidget *>(watched);
        }
        return false;
    }

    QPointer<QWidget> m_receiver;
};

// Central widget inside a parent of the given size, with one widget standing
// in for the form, then the scenery built into it.
struct Scenery
{
    explicit Scenery(const QSize &size)
    {
        window.resize(size);
        central = new QWidget(&window);
        formWidget = new QLabel(central);
        setupBackground(central);
        frame = central->findChild<QLabel *>(QStringLiteral("brasmereFrame"),
                                             Qt::FindDirectChildrenOnly);
        fire = frame ? frame->findChild<QLabel *>(QStringLiteral("brasmereFire")) : nullptr;
        movie = fire ? fire->findChild<QMovie *>(QStringLiteral("brasmereMovie")) : nullptr;
    }

    QWidget window;
    QWidget *central = nullptr;
    QLabel *formWidget = nullptr;
    QLabel *frame = nullptr;
    QLabel *fire = nullptr;
    QMovie *movie = nullptr;
};

} // namespace

class TestBackground : public QObject
{
    Q_OBJECT

private slots:
    void fireGeometry_data();
    void fireGeometry();
    void sceneryTree();
    void missingArt();
    void featherRamp_data();
    void featherRamp();
    void featherKeepsInside();
    void paintsNothingWithoutFrame_data();
    void paintsNothingWithoutFrame();
    void pressOnFireDragsWindow();
};

void TestBackground::fireGeometry_data()
{
    QTest::addColumn<QSize>("centralSize");
    QTest::addColumn<QRect>("fireRect");
    QTest::newRow("form size") << QSize(960, 640) << QRect(360, 60, 280, 380);
    QTest::newRow("art size") << QSize(1536, 1024) << QRect(576, 96, 448, 608);
    // 96 * 1000 / 1536 = 62.5: halves round up.
    QTest::newRow("1000 wide") << QSize(1000, 667) << QRect(375, 63, 292, 396);
    QTest::newRow("800 wide") << QSize(800, 533) << QRect(300, 50, 233, 317);
    // Only the width scales the fire; the art alone stretches to the height.
    QTest::newRow("taller") << QSize(960, 700) << QRect(360, 60, 280, 380);
}

void TestBackground::fireGeometry()
{
    QFETCH(QSize, centralSize);
    QFETCH(QRect, fireRect);

    const Scenery scenery(centralSize);
    QCOMPARE(scenery.central->size(), centralSize);
    QVERIFY(scenery.frame);
    QCOMPARE(scenery.frame->geometry(), QRect(QPoint(), centralSize));
    QVERIFY(scenery.frame->pixmap());
    QCOMPARE(scenery.frame->pixmap()->size(), centralSize);
    QVERIFY(scenery.fire);
    QCOMPARE(scenery.fire->geometry(), fireRect);
    QVERIFY(scenery.movie);
    QCOMPARE(scenery.movie->scaledSize(), fireRect.size());
}

void TestBackground::sceneryTree()
{
    const Scenery scenery(QSize(960, 640));
    QVERIFY(scenery.fire);
    QVERIFY(scenery.movie);

    // Beneath every form widget, and both labels let presses through.
    QCOMPARE(scenery.central->children().first(), scenery.frame);
    QVERIFY(scenery.frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(scenery.fire->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(scenery.fire->parentWidget(), scenery.frame);
    QCOMPARE(scenery.movie->parent(), scenery.fire);

    // To the meta-object system the surface is a plain label.
    QCOMPARE(scenery.fire->metaObject(), &QLabel::staticMetaObject);
    QVERIFY(dynamic_cast<BrasmereFireSurface *>(scenery.fire));

    QCOMPARE(scenery.fire->movie(), scenery.movie);
    QVERIFY(scenery.movie->isValid());
    QCOMPARE(scenery.movie->cacheMode(), QMovie::CacheAll);
    QCOMPARE(scenery.movie->state(), QMovie::Running);
    QVERIFY(!scenery.fire->isHidden());
}

void TestBackground::missingArt()
{
    const ArtBundleRemoved removed;
    collectedMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    const Scenery scenery(QSize(960, 640));
    qInstallMessageHandler(previous);

    QCOMPARE(collectedMessages, QStringList());
    QVERIFY(scenery.frame);
    QVERIFY(scenery.frame->pixmap());
    QVERIFY(scenery.frame->pixmap()->isNull());
    QVERIFY(scenery.fire);
    QVERIFY(scenery.fire->isHidden());
    // Still there and named, so the self-checks can report it.
    QVERIFY(scenery.movie);
    QCOMPARE(scenery.fire->movie(), scenery.movie);
    QVERIFY(!scenery.movie->isValid());
    QCOMPARE(scenery.movie->state(), QMovie::NotRunning);
}

void TestBackground::featherRamp_data()
{
    QTest::addColumn<QPoint>("edge");
    QTest::addColumn<QPoint>("inwards");
    QTest::addColumn<double>("bandPx");
    // At 280 x 380 the side bands are 3.5 % of 280 and the end bands 2.5 % of 380.
    QTest::newRow("left") << QPoint(0, 190) << QPoint(1, 0) << 9.8;
    QTest::newRow("right") << QPoint(279, 190) << QPoint(-1, 0) << 9.8;
    QTest::newRow("top") << QPoint(140, 0) << QPoint(0, 1) << 9.5;
    QTest::newRow("bottom") << QPoint(140, 379) << QPoint(0, -1) << 9.5;
}

void TestBackground::featherRamp()
{
    QFETCH(QPoint, edge);
    QFETCH(QPoint, inwards);
    QFETCH(double, bandPx);

    const QImage image = renderSolidFire();
    QVERIFY(!image.isNull());
    // Opacity rises linearly from the edge line, sampled at pixel centres, and
    // is full past the band. The raster engine's gradients are coarse: within
    // 13 of the exact ramp still tells a 3.5 % band from a 2.5 % or 5 % one.
    int previous = 0;
    for (int depth = 0; depth < 14; ++depth) {
        const double share = (depth + 0.5) / bandPx;
        const int alpha = qAlpha(image.pixel(edge + inwards * depth));
        const QByteArray where = QByteArray("depth ") + QByteArray::number(depth) + " alpha "
                + QByteArray::number(alpha);
        if (share >= 1.0) {
            QVERIFY2(alpha == 255, where.constData());
        } else {
            QVERIFY2(qAbs(alpha - 255 * share) <= 13, where.constData());
        }
        QVERIFY2(alpha >= previous, where.constData());
        previous = alpha;
    }
}

void TestBackground::featherKeepsInside()
{
    const QImage image = renderSolidFire();
    QVERIFY(!image.isNull());
    QCOMPARE(image.pixel(140, 190), fireColour);
    QCOMPARE(image.pixel(20, 20), fireColour);
    // In the corners the two ramps multiply down to nothing.
    for (const QPoint &corner :
         { QPoint(0, 0), QPoint(279, 0), QPoint(0, 379), QPoint(279, 379) }) {
        QVERIFY(qAlpha(image.pixel(corner)) <= 2);
    }
}

void TestBackground::paintsNothingWithoutFrame_data()
{
    QTest::addColumn<bool>("withMovie");
    QTest::newRow("no movie") << false;
    // A clip that cannot be read has no current frame.
    QTest::newRow("no frame") << true;
}

void TestBackground::paintsNothingWithoutFrame()
{
    QFETCH(bool, withMovie);

    QBuffer clipData;
    clipData.setData(QByteArrayLiteral("not a picture"));
    BrasmereFireSurface surface;
    surface.resize(280, 380);
    // What QLabel would draw of its own if the surface fell back on it.
    surface.setFrameStyle(QFrame::Box | QFrame::Plain);
    surface.setText(QStringLiteral("Brasmere"));
    if (withMovie) {
        surface.setMovie(new QMovie(&clipData, QByteArray(), &surface));
    }

    const QImage image = renderAlone(&surface);
    QImage blank(image.size(), image.format());
    blank.fill(Qt::transparent);
    QVERIFY(image == blank);
}

void TestBackground::pressOnFireDragsWindow()
{
    Launcher launcher;
    QVERIFY(launcher.showAt(QPoint(40, 30)));
    DemoWindow &window = launcher.window;
    QWidget *fire = window.findChild<QWidget *>(QStringLiteral("brasmereFire"));
    QVERIFY(fire);
    QVERIFY(fire->geometry().contains(fire->parentWidget()->mapFrom(&window, QPoint(360, 70))));

    PressRecorder recorder;
    qApp->installEventFilter(&recorder);
    const QPoint start = window.pos();
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(360, 70));
    qApp->removeEventFilter(&recorder);
    QCOMPARE(recorder.m_receiver.data(), launcher.form.centralWidget);

    QTest::mouseMove(window.windowHandle(), QPoint(400, 100));
    QTRY_COMPARE_WITH_TIMEOUT(window.pos(), start + QPoint(40, 30), stateTimeoutMs);
    // The point under the cursor stays put: release where the press now is.
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(360, 70));
    QCOMPARE(window.pos(), start + QPoint(40, 30));
}

QTEST_MAIN(TestBackground)
#include "tst_background.moc"
