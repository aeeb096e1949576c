#pragma once

#include "updaterform.h"

class QMainWindow;

// Turns the static form into the interactive demonstration: cursors, sheets and
// the hover tooltip of the buttons, the news view's link delegation, the looping
// simulated update with its first tick, and every button and link handler.
// form must outlive the window's handlers, which keep a pointer to it.
void applyDemoBehaviour(QMainWindow *window, UpdaterForm *form, const QString &accent);
