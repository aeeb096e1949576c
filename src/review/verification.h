#pragma once

#include <QString>

class QApplication;
class QWidget;

// Checks the live window unattended, writes name.png and name.json and returns
// the event loop's exit code: 0 when every check passed, 1 otherwise.
int runVerification(QApplication &application, QWidget *window, const QString &name);
