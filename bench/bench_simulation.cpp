#include "window/simulation.h"
#include "window/updaterform.h"

#include <QMainWindow>
#include <QtTest>

// One tick of the simulated update on the real form: what the launcher pays
// every 90 ms. Ticks run in order as on screen, since a widget given the value
// it already shows returns early; the download lines cost most, as they format
// numbers and change on every tick.
class BenchSimulation : public QObject
{
    Q_OBJECT

private slots:
    void tick_data();
    void tick();
};

void BenchSimulation::tick_data()
{
    QTest::addColumn<int>("firstStep");
    QTest::addColumn<int>("endStep");

    QTest::newRow("whole cycle") << 0 << 330;
    QTest::newRow("downloading") << 20 << 200;
}

void BenchSimulation::tick()
{
    QFETCH(int, firstStep);
    QFETCH(int, endStep);

    QMainWindow window;
    UpdaterForm form;
    form.setupUi(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int tickCounter = firstStep;
    const std::function<void()> tick = updateSimulationTick(&form, &tickCounter);

    QBENCHMARK {
        if (tickCounter == endStep) {
            tickCounter = firstStep;
        }
        tick();
    }
}

QTEST_MAIN(BenchSimulation)
#include "bench_simulation.moc"
