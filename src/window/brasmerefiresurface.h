#pragma once

#include <QLabel>

// Draws the current frame of its movie with its four edges feathered to
// transparency, so the clip's rectangle melts into the art beneath it.
class BrasmereFireSurface : public QLabel
{
public:
    explicit BrasmereFireSurface(QWidget *parent = nullptr);
    ~BrasmereFireSurface() override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
