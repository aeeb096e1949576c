#pragma once

class QJsonObject;
class QWidget;

// The live checks of the verification run. Each finds its widgets in window's
// object tree by object name, so a fixture window with those names serves too.

// The five action buttons exist, are visible, carry captions and stand left
// to right in their order without overlapping.
bool actionButtonsOrdered(const QWidget *window);

// The two window-size radio buttons are there and the selection moves from
// the large to the small one; the large one is selected again afterwards.
bool resolutionControlsSwitch(const QWidget *window);

// A synthetic left-button drag of (22, 16) sent to window moves it by exactly
// that much; the window is put back where it stood whatever the outcome.
bool windowFollowsDrag(QWidget *window);

// The verdict over a completed report and the frame changes counted while the
// run waited: the fire must have moved at least three times.
bool verificationPassed(const QJsonObject &report, int frameChanges);
