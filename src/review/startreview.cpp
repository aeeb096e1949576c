#include "startreview.h"

#include "quorinpreviewreview.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

void startReview(QWidget *window)
{
    if (!QCoreApplication::arguments().contains(QStringLiteral("--quorin-review"))) {
        return;
    }
    // Invisible and never taking focus from whatever the user is doing;
    // grab() still renders every widget of it.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setWindowOpacity(0.0);
    // Once the event loop runs, start-up has built and shown the whole window.
    QTimer::singleShot(0, window, [window] { new QuorinPreviewReview(window); });
}
