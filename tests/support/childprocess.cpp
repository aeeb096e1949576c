#include "childprocess.h"

#include <QFileInfo>
#include <QTemporaryDir>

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

int runChildAfter(const QString &shellSetup, const QString &program, const QStringList &arguments,
                  const QString &workingDir, const QProcessEnvironment &environment, int timeoutMs)
{
    // The program and its arguments reach the shell as "$0" and "$@": no
    // quoting of them can go wrong.
    QStringList shellArguments{ QStringLiteral("-c"),
                                shellSetup + QStringLiteral(" && exec \"$0\" \"$@\""), program };
    shellArguments += arguments;
    return runChild(QStringLiteral("/bin/sh"), shellArguments, workingDir, environment, timeoutMs);
}

qint64 cleanRunFileSize(const QString &program, const QStringList &arguments,
                        const QString &fileName, const QProcessEnvironment &environment)
{
    QTemporaryDir work;
    if (!work.isValid() || runChild(program, arguments, work.path(), environment) == -1) {
        return -1;
    }
    const QFileInfo file(work.filePath(fileName));
    return file.exists() ? file.size() : -1;
}

QString fileSizeCapUnder(qint64 fileBytes)
{
    // More than the launcher's pictures differ by from one run to the next,
    // the fire being at another frame, so the cap falls inside the picture.
    constexpr qint64 marginBytes = 8192;
    constexpr qint64 blockBytes = 512; // the unit of ulimit -f
    return QStringLiteral("trap '' XFSZ && ulimit -f %1")
            .arg((fileBytes - marginBytes) / blockBytes);
}
