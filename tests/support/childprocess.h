#pragma once

#include <QProcess>

// Long enough for a review run under the sanitizers on a slow machine.
constexpr int childTimeoutMs = 120000;

// Starts program in workingDir with environment; its error output passes
// through to the test's own, so a crash or a sanitizer report shows in the log.
void startChild(QProcess &process, const QString &program, const QStringList &arguments,
                const QString &workingDir = QString(),
                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// The child's exit code once it ends on its own, or -1 when it crashed or
// outlived timeoutMs, in which case it is killed.
int exitCodeOf(QProcess &process, int timeoutMs = childTimeoutMs);

// startChild and exitCodeOf in one.
int runChild(const QString &program, const QStringList &arguments,
             const QString &workingDir = QString(),
             const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
             int timeoutMs = childTimeoutMs);

// runChild through /bin/sh, which runs shellSetup first and replaces itself
// with program only when shellSetup succeeded: for what only a shell sets up,
// such as a file size limit or bytes in the environment that no QString holds.
int runChildAfter(const QString &shellSetup, const QString &program, const QStringList &arguments,
                  const QString &workingDir = QString(),
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                  int timeoutMs = childTimeoutMs);

// The size of fileName, relative to a fresh working directory of its own,
// after program ran there with arguments undisturbed; -1 when the run crashed
// or hung or wrote no such file.
qint64
cleanRunFileSize(const QString &program, const QStringList &arguments, const QString &fileName,
                 const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// Shell set-up that caps every file the child writes a few kilobytes under
// fileBytes, and has writes past the cap fail instead of killing the child. A
// file of about fileBytes is then cut within its last 16 KiB, the part that
// may wait in QFile's write buffer until the file is flushed.
QString fileSizeCapUnder(qint64 fileBytes);
