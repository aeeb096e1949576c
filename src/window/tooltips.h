#pragma once

#include "updaterform.h"

#include <QString>

#include <functional>

class QPoint;
class QWidget;

// Shows a text as a short tooltip above an anchor widget.
using TipRoutine = std::function<void(QWidget *anchor, const QString &text)>;

// Where a tip above anchor points, in global coordinates: 12 px above the
// anchor's horizontal middle, so the tip does not hide what was clicked.
QPoint tipPoint(const QWidget *anchor);

// The tip routine bound to window: its tips belong to the window and vanish
// when the pointer leaves it, or after 2.5 s at the latest.
TipRoutine showTip(QWidget *window);

// The buttons and links that start nothing answer with a tip that says so.
std::function<void()> showAutoPkTip(UpdaterForm *form, const TipRoutine &tip);
std::function<void()> showAutoTrainTip(UpdaterForm *form, const TipRoutine &tip);
std::function<void()> showNewsLinkTip(UpdaterForm *form, const TipRoutine &tip);
