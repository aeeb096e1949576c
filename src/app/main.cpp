#include "review/snapshot.h"
#include "review/verification.h"
#include "window/demowindow.h"
#include "window/launcherstartup.h"
#include "window/missingpicturewarnings.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    silenceMissingPictureWarnings();
    QApplication app(argc, argv);
    DemoWindow window;
    UpdaterForm form;
    buildLauncher(&window, &form);
    window.show();

    if (QCoreApplication::arguments().contains(QStringLiteral("--verify"))) {
        return runVerification(app, &window, QStringLiteral("verification"));
    }
    if (QCoreApplication::arguments().contains(QStringLiteral("--snapshot"))) {
        form.downloadProgress_Total->setValue(63);
        // No context object: the window lives on main's stack until exec() returns.
        QTimer::singleShot(500, [&window, &app] { captureSnapshot(&window, &app); });
    }
    return app.exec();
}
