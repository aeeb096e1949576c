#include "verification.h"

#include "outputfile.h"
#include "selfcheckexit.h"
#include "verificationchecks.h"

#include <QApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMovie>
#include <QPixmap>
#include <QTimer>
#include <QUrl>
#include <QWebView>

#include <memory>

namespace {

constexpr int checkDelayMs = 1500; // long enough for the 60-70 ms fire frames to change a few times

void countFrameChange(int *frameChanges)
{
    ++*frameChanges;
}

// A later load replaces both values: the report tells how the last one went.
void recordNewsLoad(QJsonObject &report, const QWebView *view, bool ok)
{
    report.insert(QStringLiteral("news_load_ok"), ok);
    report.insert(QStringLiteral("news_url"), view->url().toString());
}

// The checks, in an order that matters: the picture shows the window after the
// radio buttons and the drag have run, and the verdict needs the picture.
void finishVerification(QWidget *window, QJsonObject &report, int frameChanges, const QString &name)
{
    report.insert(QStringLiteral("frame_changes"), frameChanges);
    report.insert(QStringLiteral("five_buttons_ordered"), actionButtonsOrdered(window));
    report.insert(QStringLiteral("resolution_controls"), resolutionControlsSwitch(window));
    report.insert(QStringLiteral("window_drag"), windowFollowsDrag(window));
    report.insert(QStringLiteral("snapshot_saved"),
                  savePicture(window->grab().toImage(), name + QStringLiteral(".png")));

    const bool passed = verificationPassed(report, frameChanges);
    report.insert(QStringLiteral("passed"), passed);
    // Whoever reads the exit code reads the report too: a run that leaves no
    // report, an old one or a cut one has failed, whatever the verdict in it.
    const bool reportWritten =
            writeWholeFile(name + QStringLiteral(".json"), QJsonDocument(report).toJson());
    endSelfCheck(passed && reportWritten ? 0 : 1);
}

} // namespace

int runVerification(QApplication &application, QWidget *window, const QString &name)
{
    window->show();
    auto *movie = window->findChild<QMovie *>(QStringLiteral("brasmereMovie"));
    auto *newsView = window->findChild<QWebView *>(QStringLiteral("webView"));

    QJsonObject report;
    report.insert(QStringLiteral("movie_valid"), movie && movie->isValid());
    report.insert(QStringLiteral("movie_frames"), movie ? movie->frameCount() : 0);
    report.insert(QStringLiteral("icon_valid"), !window->windowIcon().isNull());
    report.insert(QStringLiteral("width"), window->width());
    report.insert(QStringLiteral("height"), window->height());

    const auto frameChanges = std::make_unique<int>(0);
    int *counter = frameChanges.get();
    if (movie) {
        QObject::connect(movie, &QMovie::frameChanged, window,
                         [counter] { countFrameChange(counter); });
    }
    if (newsView) {
        QObject::connect(newsView, &QWebView::loadFinished, window,
                         [&report, newsView](bool ok) { recordNewsLoad(report, newsView, ok); });
    }
    // No context object: the window outlives the loop, and when the loop ends
    // before the check is due, main returns without running another, so the
    // check never fires with the report gone.
    QTimer::singleShot(checkDelayMs, [window, &report, counter, name] {
        finishVerification(window, report, *counter, name);
    });

    const int result = application.exec();

    // The handlers hold the counter and the report; cut them before both go
    // with this function's frame.
    if (movie) {
        QObject::disconnect(movie, nullptr, window, nullptr);
    }
    if (newsView) {
        QObject::disconnect(newsView, nullptr, window, nullptr);
    }
    return result;
}
