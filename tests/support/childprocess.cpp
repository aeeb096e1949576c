#include "childprocess.h"

void startChild(QProcess &process, const QString &program, const QStringList &arguments,
                const QString &workingDir, const QProcessEnvironment &environment)
{
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingDir);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
}

int exitCodeOf(QProcess &process, int timeoutMs)
{
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

int runChild(const QString &program, const QStringList &arguments, const QString &workingDir,
             const QProcessEnvironment &environment, int timeoutMs)
{
    QProcess process;
    startChild(process, program, arguments, workingDir, environment);
    return exitCodeOf(process, timeoutMs);
}
