#include "startreview.h"

#include <QWidget>

void startReview(QWidget *window)
{
    Q_UNUSED(window)
}
