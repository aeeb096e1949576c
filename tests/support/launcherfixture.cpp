/*
 * Builds the window with the program's own buildLauncher, then shows it and waits until it is
 * exposed.
 */
#include "launcherfixture.h"

#include "timeouts.h"
#include "window/launcherstartup.h"

#include <QTest>

Launcher::Launcher()
{
    buildLauncher(&window, &form);
}

bool Launcher::showAt(const QPoint &topLeft)
{
    window.move(topLeft);
    window.show();
    return QTest::qWaitForWindowExposed(&window, stateTimeoutMs);
}
