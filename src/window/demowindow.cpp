#include "demowindow.h"

#include "review/startreview.h"

#include <QApplication>

DemoWindow::DemoWindow()
    : QMainWindow(nullptr)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    qApp->installEventFilter(this);
    startReview(this);
}

DemoWindow::~DemoWindow()
{
    qApp->removeEventFilter(this);
}

bool DemoWindow::eventFilter(QObject *watched, QEvent *event)
{
    return QMainWindow::eventFilter(watched, event);
}
