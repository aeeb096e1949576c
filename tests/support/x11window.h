#pragma once

#include <QStringList>

class QProcess;

// Runs an X tool and returns what it printed; a UTF-8 locale so window names
// come out as they are.
QString x11Tool(const QString &program, const QStringList &arguments);

// The process's mapped windows, polled until at least one shows, as the ids
// xdotool prints; empty when none showed in time.
QStringList visibleWindowsOf(const QProcess &process);
