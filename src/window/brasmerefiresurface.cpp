#include "brasmerefiresurface.h"

BrasmereFireSurface::BrasmereFireSurface(QWidget *parent)
    : QLabel(parent)
{
}

BrasmereFireSurface::~BrasmereFireSurface() = default;

void BrasmereFireSurface::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
}
