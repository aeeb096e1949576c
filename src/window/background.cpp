#include "background.h"

#include <QWidget>

void setupBackground(QWidget *centralWidget)
{
    Q_UNUSED(centralWidget)
}
