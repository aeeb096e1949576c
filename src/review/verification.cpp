#include "verification.h"

#include <QApplication>

int runVerification(QApplication &application, QWidget *window, const QString &name)
{
    Q_UNUSED(window)
    Q_UNUSED(name)
    return application.exec();
}
