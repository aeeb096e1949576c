#pragma once

#include "window/demowindow.h"
#include "window/updaterform.h"

class QPoint;

// The launcher window exactly as the program builds it, not yet shown.
struct Launcher
{
    Launcher();

    // Shows the window with its top-left corner at topLeft; false when it
    // never reached the screen.
    bool showAt(const QPoint &topLeft);

    UpdaterForm form;
    DemoWindow window;
};
