#include "demobehaviour.h"

#include <QMainWindow>

void applyDemoBehaviour(QMainWindow *window, UpdaterForm *form, const QString &accent)
{
    Q_UNUSED(window)
    Q_UNUSED(form)
    Q_UNUSED(accent)
}
