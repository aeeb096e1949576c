#include "snapshot.h"

#include <QApplication>
#include <QWidget>

void captureSnapshot(QWidget *window, QApplication *application)
{
    Q_UNUSED(window)
    Q_UNUSED(application)
}

QString snapshotFileName(const QString &applicationFilePath)
{
    return applicationFilePath;
}
