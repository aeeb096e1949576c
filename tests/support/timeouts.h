#pragma once

// How long a test waits for a state the program reaches by itself: a window
// on screen, a tooltip shown, a page loaded, a window moved. Generous, since a
// loaded two-core machine running the sanitizer build takes many times longer
// than a quiet one; a test that passes waits only as long as it must.
constexpr int stateTimeoutMs = 30000;
