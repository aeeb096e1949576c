/*
 * Tests updateSimulationTick, restartSimulation and enterGameDemo against a bare UpdaterForm. Each
 * tick turns a counter into two progress values and two text lines, then advances the counter by
 * one. tick_data pins a 330-step cycle: connecting for 0–19, downloading for 20–199 across packs
 * that change every 45 steps, verifying for 200–224 and ready for 225–329. Other tests compare
 * against stepAlone, which renders a single step on a fresh form, so a position in the cycle can
 * be checked without restating its text. cleanup resets the default locale and the tooltip, both
 * process-wide, after the tests that change them.
 */
#include "support/timeouts.h"
#include "window/simulation.h"
#include "window/updaterform.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QMainWindow>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <climits>

namespace {
// The form on a window of its own, as the simulation sees it.
struct FormFixture
{
    // setupUi gives the form's widgets to window as children, so window owns and deletes them.
    FormFixture() { form.setupUi(&window); }

    QMainWindow window;
    UpdaterForm form;
};

// Everything one tick writes.
struct ShownStep
{
    int total;
    int current;
    QString line1;
    QString line2;

    // QCOMPARE needs equality on the struct; the toString specialisation below prints both sides
    // when they differ.
    bool operator==(const ShownStep &other) const
    {
        return total == other.total && current == other.current && line1 == other.line1
                && line2 == other.line2;
    }
};

ShownStep shownStep(const UpdaterForm &form)
{
    return { form.downloadProgress_Total->value(), form.downloadProgress_Current->value(),
             form.lblUpdateMsg1->text(), form.lblUpdateMsg2->text() };
}

// A separate form and a copied counter keep the reference rendering free of any state in the form
// under test.
ShownStep stepAlone(int step)
{
    FormFixture reference;
    int counter = step;
    // updateSimulationTick returns a callable; it is invoked once here for a single step.
    updateSimulationTick(&reference.form, &counter)();
    return shownStep(reference.form);
}

const QString connecting1 = QStringLiteral("Đang kết nối máy chủ cập nhật…");
const QString connecting2 = QStringLiteral("Đang kiểm tra phiên bản client");
const QString verifying1 = QStringLiteral("Đang kiểm tra dữ liệu…");
const QString verifying2 = QStringLiteral("Xác minh tập tin hoàn tất");
const QString ready1 = QStringLiteral("Cập nhật hoàn tất · Sẵn sàng vào game");
const QString ready2 = QStringLiteral("Bản trình diễn · Kéo nền để di chuyển");
} // namespace

QT_BEGIN_NAMESPACE
namespace QTest {
template <> char *toString(const ShownStep &step)
{
    // QTest frees the returned buffer with delete[], so it must come from qstrdup rather than
    // point into a temporary.
    return qstrdup(QStringLiteral("%1 %2 \"%3\" \"%4\"")
                           .arg(step.total)
                           .arg(step.current)
                           .arg(step.line1, step.line2)
                           .toUtf8()
                           .constData());
}
} // namespace QTest
QT_END_NAMESPACE

class TestSimulation : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void tick_data();
    void tick();
    void speedIgnoresLocale();
    void counterNearLimit_data();
    void counterNearLimit();
    void restartWhileRunning();
    void enterGame_data();
    void enterGame();
};

void TestSimulation::cleanup()
{
    // Restoring the C locale keeps the German default set by speedIgnoresLocale from leaking into
    // later tests.
    QLocale::setDefault(QLocale::c());
    QToolTip::hideText();
}

void TestSimulation::tick_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");

    QTest::newRow("0: first step") << 0 << 0 << 0 << connecting1 << connecting2;
    QTest::newRow("19: last connecting") << 19 << 9 << 32 << connecting1 << connecting2;
    // The download rows agree with total = counter / 2, current = counter × 7 mod 101 and speed =
    // 8.4 + 0.1 × (counter mod 32). For 20 that gives 10, 140 mod 101 = 39, and 8.4 + 2.0 = 10.4.
    QTest::newRow("20: first download")
            << 20 << 10 << 39 << QStringLiteral("Đang tải: data/world.pak")
            << QStringLiteral("10%  ·  10.4 MB/s  ·  DEMO");
    QTest::newRow("37") << 37 << 18 << 57 << QStringLiteral("Đang tải: data/world.pak")
                        << QStringLiteral("18%  ·  8.9 MB/s  ·  DEMO");
    QTest::newRow("44: last of the first pack")
            << 44 << 22 << 5 << QStringLiteral("Đang tải: data/world.pak")
            << QStringLiteral("22%  ·  9.6 MB/s  ·  DEMO");
    QTest::newRow("45: second pack")
            << 45 << 22 << 12 << QStringLiteral("Đang tải: data/skills.pak")
            << QStringLiteral("22%  ·  9.7 MB/s  ·  DEMO");
    QTest::newRow("89") << 89 << 44 << 17 << QStringLiteral("Đang tải: data/skills.pak")
                        << QStringLiteral("44%  ·  10.9 MB/s  ·  DEMO");
    // A whole speed keeps its one decimal.
    QTest::newRow("90: third pack")
            << 90 << 45 << 24 << QStringLiteral("Đang tải: ui/interface.pak")
            << QStringLiteral("45%  ·  11.0 MB/s  ·  DEMO");
    QTest::newRow("135: fourth pack")
            << 135 << 67 << 36 << QStringLiteral("Đang tải: sound/battle.pak")
            << QStringLiteral("67%  ·  9.1 MB/s  ·  DEMO");
    QTest::newRow("180: first pack again")
            << 180 << 90 << 48 << QStringLiteral("Đang tải: data/world.pak")
            << QStringLiteral("90%  ·  10.4 MB/s  ·  DEMO");
    QTest::newRow("199: last download")
            << 199 << 99 << 80 << QStringLiteral("Đang tải: data/world.pak")
            << QStringLiteral("99%  ·  9.1 MB/s  ·  DEMO");
    QTest::newRow("200: verifying") << 200 << 100 << 100 << verifying1 << verifying2;
    QTest::newRow("224: last verifying") << 224 << 100 << 100 << verifying1 << verifying2;
    QTest::newRow("225: ready") << 225 << 100 << 100 << ready1 << ready2;
    QTest::newRow("329: last step") << 329 << 100 << 100 << ready1 << ready2;
    // Counters of 330 and its multiples wrap back to step 0.
    QTest::newRow("330: the cycle again") << 330 << 0 << 0 << connecting1 << connecting2;
    QTest::newRow("660") << 660 << 0 << 0 << connecting1 << connecting2;
    // 8.4 + 0.3 is 8.700000000000001 in doubles: no rounding noise may show.
    QTest::newRow("35: speed remainder 3")
            << 35 << 17 << 43 << QStringLiteral("Đang tải: data/world.pak")
            << QStringLiteral("17%  ·  8.7 MB/s  ·  DEMO");
    QTest::newRow("63: speed remainder 31")
            << 63 << 31 << 37 << QStringLiteral("Đang tải: data/skills.pak")
            << QStringLiteral("31%  ·  11.5 MB/s  ·  DEMO");
}

void TestSimulation::tick()
{
    QFETCH(int, counter);
    QFETCH(int, total);
    QFETCH(int, current);
    QFETCH(QString, line1);
    QFETCH(QString, line2);

    FormFixture fixture;
    // The button starts disabled, so the check below shows that a tick enables it.
    fixture.form.btnStartGame->setEnabled(false);
    int tickCounter = counter;
    updateSimulationTick(&fixture.form, &tickCounter)();

    QCOMPARE(shownStep(fixture.form), (ShownStep{ total, current, line1, line2 }));
    QVERIFY(fixture.form.btnStartGame->isEnabled());
    // Each tick advances the counter by exactly one, whatever step it shows.
    QCOMPARE(tickCounter, counter + 1);
}

void TestSimulation::speedIgnoresLocale()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Confirms the German locale really uses a decimal comma, so the next check can tell locale
    // formatting from fixed formatting.
    QCOMPARE(QLocale().toString(10.4, 'f', 1), QStringLiteral("10,4"));

    FormFixture fixture;
    int tickCounter = 20;
    updateSimulationTick(&fixture.form, &tickCounter)();

    QCOMPARE(fixture.form.lblUpdateMsg2->text(), QStringLiteral("10%  ·  10.4 MB/s  ·  DEMO"));
}

void TestSimulation::counterNearLimit_data()
{
    QTest::addColumn<int>("counter");

    // INT_MAX mod 330 is 67, so these rows start at steps 66 and 67; an increment past INT_MAX
    // must not turn the counter negative or break the cycle.
    QTest::newRow("one below the limit") << INT_MAX - 1;
    QTest::newRow("at the limit") << INT_MAX;
}

void TestSimulation::counterNearLimit()
{
    QFETCH(int, counter);

    FormFixture fixture;
    int tickCounter = counter;
    const std::function<void()> tick = updateSimulationTick(&fixture.form, &tickCounter);
    const int firstStep = counter % 330;
    for (int i = 0; i < 4; ++i) {
        tick();
        // From INT_MAX the shown steps must run 67, 68, 69, 70, exactly as if the cycle had simply
        // continued.
        QCOMPARE(shownStep(fixture.form), stepAlone((firstStep + i) % 330));
        QVERIFY(tickCounter >= 0);
    }
}

void TestSimulation::restartWhileRunning()
{
    FormFixture fixture;
    QTimer timer;
    int tickCounter = 150;
    const std::function<void()> tick = updateSimulationTick(&fixture.form, &tickCounter);
    // The connection stores its own copy of tick, and the timer as context removes the connection
    // when the timer is destroyed.
    QObject::connect(&timer, &QTimer::timeout, &timer, tick);
    timer.start(simulationTickIntervalMs);
    // One manual tick before waiting moves the counter to 151 and puts the timer partway through
    // an interval.
    tick();
    QTest::qWait(50);

    QElapsedTimer sinceRestart;
    sinceRestart.start();
    // restartSimulation returns a callable; invoking it restarts the timer and ticks at once from
    // a reset counter.
    restartSimulation(&tickCounter, &timer, tick)();
    const int remainingMs = timer.remainingTime();
    const qint64 elapsedMs = sinceRestart.elapsed();

    // About 40 ms were left of the running interval; the restart gives a whole
    // one, less what a slow machine took since. A coarse timer may fire up to
    // 5 % early.
    QVERIFY2(remainingMs >= simulationTickIntervalMs - elapsedMs - 5,
             qPrintable(QStringLiteral("%1 ms left after %2 ms").arg(remainingMs).arg(elapsedMs)));
    QVERIFY(timer.isActive());
    // A counter of 1 with step 0 shown means the restart reset the counter to 0 and ticked
    // immediately.
    QCOMPARE(tickCounter, 1);
    QCOMPARE(shownStep(fixture.form), stepAlone(0));
}

void TestSimulation::enterGame_data()
{
    QTest::addColumn<int>("counter");

    // One counter from each phase of the cycle.
    QTest::newRow("connecting") << 10;
    QTest::newRow("downloading") << 100;
    QTest::newRow("verifying") << 210;
    QTest::newRow("ready") << 300;
}

void TestSimulation::enterGame()
{
    QFETCH(int, counter);

    FormFixture fixture;
    // The window is shown and exposed so the tooltip from showTip has a visible window to appear
    // over.
    fixture.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window, stateTimeoutMs));
    QTimer timer;
    int tickCounter = counter;
    const std::function<void()> tick = updateSimulationTick(&fixture.form, &tickCounter);
    // The timer has no connection; only its active state matters for the checks below.
    timer.start(simulationTickIntervalMs);
    tick();
    // Captured after the tick, so the checks can show that entering the game freezes the bars and
    // counter where they stood.
    const ShownStep before = shownStep(fixture.form);

    // enterGameDemo returns a callable that stops the timer, keeps the bars and counter, rewrites
    // both labels and shows the tooltip.
    enterGameDemo(&fixture.form, &timer, showTip(&fixture.window))();

    QVERIFY(!timer.isActive());
    QCOMPARE(fixture.form.downloadProgress_Total->value(), before.total);
    QCOMPARE(fixture.form.downloadProgress_Current->value(), before.current);
    QCOMPARE(tickCounter, counter + 1);
    QVERIFY(fixture.form.btnStartGame->isEnabled());
    QCOMPARE(fixture.form.lblUpdateMsg1->text(),
             QStringLiteral("Chào mừng anh hùng bước vào giang hồ!"));
    QCOMPARE(fixture.form.lblUpdateMsg2->text(),
             QStringLiteral("DEMO · Không khởi chạy game thật"));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Trình diễn vào game — nhấn CẬP NHẬT để chạy lại"));

    // A restart after entering the game must start again from step 0 and set the stopped timer
    // running.
    restartSimulation(&tickCounter, &timer, tick)();

    QCOMPARE(shownStep(fixture.form), stepAlone(0));
    QVERIFY(timer.isActive());
}

// QTEST_MAIN supplies the application object that widgets and tooltips need.
QTEST_MAIN(TestSimulation)
#include "tst_simulation.moc"
