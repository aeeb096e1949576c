#pragma once

class QStringList;

// A self-check mode ends the event loop through here once it has its outcome.
// Anything else that ends the loop (the window closed by its button, the
// window manager or the desktop session, quit() from anywhere) leaves the
// checks unfinished, and a script that runs a mode unattended must not read
// that as success.
void endSelfCheck(int exitCode);

// The process's exit code once the event loop of a run started with arguments
// has returned loopResult: the outcome of the mode that ended the loop; where
// none did, unfinishedRunExitCode(arguments, loopResult).
int selfCheckExitCode(const QStringList &arguments, int loopResult);

// The exit code of a run started with arguments whose event loop returned
// loopResult without any mode ending it: the failure code of the mode that
// should have ended it (1 for "--verify" and "--snapshot", 3 for
// "--quorin-review"); loopResult for a run without a self-check mode.
int unfinishedRunExitCode(const QStringList &arguments, int loopResult);
