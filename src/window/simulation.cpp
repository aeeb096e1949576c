/*
 * Runs a looping fake update from one integer counter. Each tick takes the counter modulo 330 as a
 * step, and showStep turns that step into both bar values and both status lines. The tick, restart
 * and release handlers share the same heap counter through a pointer. A restart sets it to 0 and
 * runs a tick at once, enterGameDemo stops the timer but leaves the counter as it is, and the
 * release deletes it.
 */
#include "simulation.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {
constexpr int cycleSteps = 330; // 29.7 s a cycle at 90 ms a tick
// Steps 0–19 connect, 20–199 download, 200–224 verify, and 225–329 show the finished state.
constexpr int connectingEndStep = 20;
constexpr int downloadingEndStep = 200; // the total bar reaches 100 here
constexpr int verifyingEndStep = 225;
constexpr int stepsPerPack = 45;
constexpr int speedPatternSteps = 32; // the shown speed climbs for 32 steps, then falls back

void showStatusLines(UpdaterForm *form, int step, int total)
{
    if (step < connectingEndStep) {
        form->lblUpdateMsg1->setText(QStringLiteral("Đang kết nối máy chủ cập nhật…"));
        form->lblUpdateMsg2->setText(QStringLiteral("Đang kiểm tra phiên bản client"));
    } else if (step < downloadingEndStep) {
        const QStringList packs{ QStringLiteral("data/world.pak"),
                                 QStringLiteral("data/skills.pak"),
                                 QStringLiteral("ui/interface.pak"),
                                 QStringLiteral("sound/battle.pak") };
        // The pack name changes every 45 steps. Step 20 shows world.pak, step 45 skills.pak, step
        // 135 battle.pak, and step 180 wraps to world.pak again (180/45 = 4, and 4 % 4 = 0).
        const QString &pack = packs.at((step / stepsPerPack) % packs.size());
        // step % 32 runs from 0 to 31, so the speed climbs from 8.4 to 11.5 and then drops back.
        // For example, step 100 gives 100 % 32 = 4, so 8.8 MB/s.
        const double speedMBps = 8.4 + (step % speedPatternSteps) / 10.0;
        form->lblUpdateMsg1->setText(QStringLiteral("Đang tải: %1").arg(pack));
        // Plain %1 and %2 take the C locale: the speed keeps its decimal point
        // whatever the system's locale.
        form->lblUpdateMsg2->setText(
                QStringLiteral("%1%  ·  %2 MB/s  ·  DEMO").arg(total).arg(speedMBps, 0, 'f', 1));
    } else if (step < verifyingEndStep) {
        form->lblUpdateMsg1->setText(QStringLiteral("Đang kiểm tra dữ liệu…"));
        form->lblUpdateMsg2->setText(QStringLiteral("Xác minh tập tin hoàn tất"));
    } else {
        form->lblUpdateMsg1->setText(QStringLiteral("Cập nhật hoàn tất · Sẵn sàng vào game"));
        form->lblUpdateMsg2->setText(QStringLiteral("Bản trình diễn · Kéo nền để di chuyển"));
    }
}

void showStep(UpdaterForm *form, int step)
{
    // Step 150 gives 75; from step 200 on, the value stays at 100.
    const int total = std::min(step / 2, 100);
    form->downloadProgress_Total->setValue(total);
    // The current bar is a sawtooth: step 150 gives 1050 % 101 = 40. Once the total bar is full,
    // this bar is held full as well.
    form->downloadProgress_Current->setValue(total == 100 ? 100 : (step * 7) % 101);
    // Set on every tick, so the start button stays enabled through the whole cycle, including
    // after a restart.
    form->btnStartGame->setEnabled(true);
    showStatusLines(form, step, total);
}

// Counting past INT_MAX would be undefined; going on from the next step's own
// number keeps the cycle seamless after years of running without a restart.
int nextTickCounter(int tickCounter, int step)
{
    // At INT_MAX, step is INT_MAX % 330. Continuing from step + 1 gives the same next step as the
    // plain count would. If step is 329, the counter becomes 330, which is step 0 again.
    return tickCounter == INT_MAX ? step + 1 : tickCounter + 1;
}
} // namespace

std::function<void()> updateSimulationTick(UpdaterForm *form, int *tickCounter)
{
    return [form, tickCounter] {
        // The counter is never negative: it starts at 0 on a restart and is only ever increased.
        const int step = *tickCounter % cycleSteps;
        showStep(form, step);
        *tickCounter = nextTickCounter(*tickCounter, step);
    };
}

std::function<void()> restartSimulation(int *tickCounter, QTimer *progressTimer,
                                        const std::function<void()> &tick)
{
    return [tickCounter, progressTimer, tick] {
        *tickCounter = 0;
        // Starting a timer that is already running restarts it, so the next tick comes a full 90
        // ms after the restart.
        progressTimer->start(simulationTickIntervalMs);
        // Runs step 0 right away, so the display resets without waiting 90 ms.
        tick();
    };
}

std::function<void()> enterGameDemo(UpdaterForm *form, QTimer *progressTimer, const TipRoutine &tip)
{
    return [form, progressTimer, tip] {
        // Only the timer stops; a later restart sets the counter back to 0.
        progressTimer->stop();
        form->lblUpdateMsg1->setText(QStringLiteral("Chào mừng anh hùng bước vào giang hồ!"));
        form->lblUpdateMsg2->setText(QStringLiteral("DEMO · Không khởi chạy game thật"));
        tip(form->btnStartGame, QStringLiteral("Trình diễn vào game — nhấn CẬP NHẬT để chạy lại"));
    };
}

std::function<void()> releaseTickCounter(int *tickCounter)
{
    // The counter must have been made with new, and no other handler may touch it after this runs.
    return [tickCounter] { delete tickCounter; };
}
