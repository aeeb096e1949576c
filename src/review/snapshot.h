#pragma once

#include <QString>

class QApplication;
class QWidget;

// Saves one picture of window into the working directory and ends the event
// loop with 0, or 1 when the picture cannot be saved.
void captureSnapshot(QWidget *window, QApplication *application);

// The picture's file name for a program at applicationFilePath.
QString snapshotFileName(const QString &applicationFilePath);
