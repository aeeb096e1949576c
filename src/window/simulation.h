#pragma once

#include "tooltips.h"
#include "updaterform.h"

#include <functional>

class QTimer;

// The simulated update's timer fires this often; a restart starts it afresh.
constexpr int simulationTickIntervalMs = 90;

// The handlers of the looping simulated update. The whole display is a function
// of one step counter, so each handler only holds pointers to the form record,
// the counter and the timer, and owns none of them.

// One step: both bars and both status lines from the counter, then the counter
// moves on by one.
std::function<void()> updateSimulationTick(UpdaterForm *form, int *tickCounter);

// Runs the cycle again from its first step, at once and then on the timer.
std::function<void()> restartSimulation(int *tickCounter, QTimer *progressTimer,
                                        const std::function<void()> &tick);

// Freezes the cycle and greets the player instead of launching a game.
std::function<void()> enterGameDemo(UpdaterForm *form, QTimer *progressTimer,
                                    const TipRoutine &tip);

// Frees the counter; connected to the destruction of the timer that drives it.
std::function<void()> releaseTickCounter(int *tickCounter);
