#include "app/standardstreams.h"
#include "review/selfcheckexit.h"
#include "review/snapshot.h"
#include "review/verification.h"
#include "window/demowindow.h"
#include "window/launcherstartup.h"
#include "window/missingpicturewarnings.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
#ifdef Q_OS_UNIX
    // First: a file opened before it could take a closed stream's number.
    openClosedStandardStreams();
#endif
    silenceMissingPictureWarnings();
    // Nothing here draws with OpenGL, yet the X11 platform plugin would load
    // the GL driver at start-up and hold its memory for the launcher's whole
    // life. A caller who names an integration gets it.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
        qputenv("QT_XCB_GL_INTEGRATION", QByteArrayLiteral("none"));
    }
    QApplication app(argc, argv);
    DemoWindow window;
    UpdaterForm form;
    buildLauncher(&window, &form);
    window.show();

    int result = 0;
    if (QCoreApplication::arguments().contains(QStringLiteral("--verify"))) {
        result = runVerification(app, &window, QStringLiteral("verification"));
    } else {
        if (QCoreApplication::arguments().contains(QStringLiteral("--snapshot"))) {
            form.downloadProgress_Total->setValue(63);
            // No context object: the window lives on main's stack until exec() returns.
            QTimer::singleShot(500, [&window, &app] { captureSnapshot(&window, &app); });
        }
        result = app.exec();
    }
    return selfCheckExitCode(QCoreApplication::arguments(), result);
}
