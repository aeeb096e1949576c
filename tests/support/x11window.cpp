/*
 * Finds a process's visible X11 windows by running xdotool again and again. x11Tool runs one tool
 * and returns its trimmed output, and visibleWindowsOf polls it until a window shows up or the
 * time runs out.
 */
#include "x11window.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

namespace {
constexpr int windowTimeoutMs = 30000;
// Tight: the verification run waits only 1.5 s before it checks and ends.
constexpr int pollIntervalMs = 20;
} // namespace

QString x11Tool(const QString &program, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The C.UTF-8 locale keeps the tool's output unlocalized and in UTF-8, the encoding it is
    // decoded with below.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    // Waits with QProcess's default limit; a tool that fails to start yields empty output.
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QStringList visibleWindowsOf(const QProcess &process)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < windowTimeoutMs) {
        const QString ids =
                x11Tool(QStringLiteral("xdotool"),
                        { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                          QStringLiteral("--pid"), QString::number(process.processId()) });
        // Empty output means no visible window yet, so the loop tries again.
        if (!ids.isEmpty()) {
            // xdotool prints one window id per line.
            return ids.split(QLatin1Char('\n'));
        }
        QTest::qSleep(pollIntervalMs);
    }
    // An empty list means no window appeared within 30 s.
    return QStringList();
}
