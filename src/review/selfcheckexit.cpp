#include "selfcheckexit.h"

#include <QCoreApplication>
#include <QStringList>

#include <optional>

namespace {
constexpr int verificationFailedCode = 1;
constexpr int snapshotFailedCode = 1;
constexpr int reviewFailedCode = 3;

// As with QCoreApplication::exit, the last mode to end the loop names the code.
std::optional<int> modeOutcome;
} // namespace

void endSelfCheck(int exitCode)
{
    modeOutcome = exitCode;
    QCoreApplication::exit(exitCode);
}

int selfCheckExitCode(const QStringList &arguments, int loopResult)
{
    return modeOutcome ? *modeOutcome : unfinishedRunExitCode(arguments, loopResult);
}

int unfinishedRunExitCode(const QStringList &arguments, int loopResult)
{
    // "--verify" wins over "--snapshot", and either ends a review early.
    if (arguments.contains(QStringLiteral("--verify"))) {
        return verificationFailedCode;
    }
    if (arguments.contains(QStringLiteral("--snapshot"))) {
        return snapshotFailedCode;
    }
    if (arguments.contains(QStringLiteral("--quorin-review"))) {
        return reviewFailedCode;
    }
    return loopResult;
}
