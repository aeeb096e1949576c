#pragma once

#include "updaterform.h"

class QMainWindow;

// Dresses a fresh window as the launcher, in the order that matters: form,
// demonstration wiring, the form's own look put back, news view, scenery.
// Each step may replace what an earlier one set; only the last is on screen.
void buildLauncher(QMainWindow *window, UpdaterForm *form);
