#include "brasmerefiresurface.h"

#include <QBrush>
#include <QImage>
#include <QLinearGradient>
#include <QMovie>
#include <QPainter>

namespace {

// How far the fade reaches in from each edge, as a share of the frame's
// width or height: just enough to hide the clip's straight borders in the art.
constexpr qreal sideFeatherShare = 0.035;
constexpr qreal endFeatherShare = 0.025;

// Opacity ramp along one axis: clear on both edge lines, full inside the bands.
QLinearGradient featherRamp(const QPointF &end, qreal share)
{
    QLinearGradient ramp(QPointF(0, 0), end);
    ramp.setColorAt(0.0, Qt::transparent);
    ramp.setColorAt(share, Qt::white);
    ramp.setColorAt(1.0 - share, Qt::white);
    ramp.setColorAt(1.0, Qt::transparent);
    return ramp;
}

} // namespace

BrasmereFireSurface::BrasmereFireSurface(QWidget *parent)
    : QLabel(parent)
{
}

BrasmereFireSurface::~BrasmereFireSurface() = default;

void BrasmereFireSurface::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // Without a movie there is nothing to feather, and QLabel's own content
    // would show as a hard-edged rectangle over the art.
    const QMovie *clip = movie();
    if (!clip) {
        return;
    }
    // The copy is masked, never the movie's cached frame, so every paint
    // starts from the clean frame.
    QImage frame = clip->currentImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (frame.isNull()) {
        return;
    }

    QPainter mask(&frame);
    // DestinationIn keeps the frame and scales it by the ramp's alpha; the
    // two fills multiply, so the corners fade along both axes.
    mask.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    mask.fillRect(frame.rect(), QBrush(featherRamp(QPointF(frame.width(), 0), sideFeatherShare)));
    mask.fillRect(frame.rect(), QBrush(featherRamp(QPointF(0, frame.height()), endFeatherShare)));
    mask.end();

    QPainter painter(this);
    painter.drawImage(QRect(0, 0, width(), height()), frame);
}
