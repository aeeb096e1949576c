#pragma once

class QWidget;

// Arms the hidden review of window when the command line asks for it; the
// review itself starts once the event loop runs, after start-up has finished.
void startReview(QWidget *window);
