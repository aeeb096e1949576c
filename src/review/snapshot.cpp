#include "snapshot.h"

#include "outputfile.h"
#include "selfcheckexit.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QWidget>

void captureSnapshot(QWidget *window, QApplication *application)
{
    Q_UNUSED(application)
    // A relative name: the picture lands in the working directory.
    const bool saved = savePicture(window->grab().toImage(),
                                   snapshotFileName(QCoreApplication::applicationFilePath()));
    endSelfCheck(saved ? 0 : 1);
}

QString snapshotFileName(const QString &applicationFilePath)
{
    // Upper-casing first makes the removal catch "_preview" in any letter case.
    return QFileInfo(applicationFilePath)
                   .completeBaseName()
                   .toUpper()
                   .replace(QStringLiteral("_PREVIEW"), QString())
            + QStringLiteral("_demo_ver_1.png");
}
