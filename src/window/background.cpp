#include "background.h"

#include "brasmerefiresurface.h"

#include <QByteArray>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QWidget>

namespace {

// The art is drawn at 1536 px wide; the fire clip belongs at this rectangle
// of it, in art pixels.
constexpr double artWidthPx = 1536.0;
constexpr int fireXPx = 576;
constexpr int fireYPx = 96;
constexpr int fireWidthPx = 448;
constexpr int fireHeightPx = 608;

} // namespace

void setupBackground(QWidget *centralWidget)
{
    centralWidget->resize(centralWidget->parentWidget()->size());

    auto *frame = new QLabel(centralWidget);
    frame->setObjectName(QStringLiteral("brasmereFrame"));
    // Presses fall through to the central widget, so the scenery drags the window.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setGeometry(centralWidget->rect());
    // Scaled once here, never at paint time. A missing picture stays a null
    // pixmap; scaling it would only earn a toolkit warning.
    const QPixmap art(QStringLiteral(":/brasmere/background-v1.png"));
    frame->setPixmap(art.isNull() ? art
                                  : art.scaled(centralWidget->size(), Qt::IgnoreAspectRatio,
                                               Qt::SmoothTransformation));
    // The form's widgets exist already; the art goes beneath all of them.
    frame->lower();

    // The width alone sets the scale: the fire keeps its shape and its place
    // in the art even when the central widget is taller than the art's ratio.
    const double scale = centralWidget->width() / artWidthPx;
    auto *fire = new BrasmereFireSurface(frame);
    fire->setObjectName(QStringLiteral("brasmereFire"));
    fire->setAttribute(Qt::WA_TransparentForMouseEvents);
    fire->setGeometry(qRound(fireXPx * scale), qRound(fireYPx * scale), qRound(fireWidthPx * scale),
                      qRound(fireHeightPx * scale));

    auto *movie = new QMovie(QStringLiteral(":/brasmere/fire.gif"), QByteArray(), fire);
    movie->setObjectName(QStringLiteral("brasmereMovie"));
    // Decoded at the surface's size, and only during the first loop.
    movie->setCacheMode(QMovie::CacheAll);
    movie->setScaledSize(fire->size());
    fire->setMovie(movie);
    if (movie->isValid()) {
        movie->start();
        fire->show();
    } else {
        // Kept attached and named, so the self-checks can report it as invalid.
        fire->hide();
    }
}
