#pragma once

class QWidget;

// Puts the background art beneath every form widget of centralWidget and the
// feathered fire clip at its place in the art.
void setupBackground(QWidget *centralWidget);
