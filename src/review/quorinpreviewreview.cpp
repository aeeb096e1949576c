#include "quorinpreviewreview.h"

#include "framedigest.h"
#include "outputfile.h"
#include "reviewreport.h"
#include "selfcheckexit.h"
#include "textchecks.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QWidget>

namespace {
constexpr int settleDelayMs = 900; // the news page and the fire clip are up by then
constexpr int captureIntervalMs = 120;
constexpr int frameTotal = 24;
constexpr int iconSizePx = 64;
constexpr int frameSaveFailedCode = 3;
constexpr int reportFailedCode = 4;
constexpr int newsMinimumLength = 15; // shorter than this reads as an empty or broken page
constexpr int newsSnippetLength = 120;
// Antialiasing and focus frames reach a little beyond a widget's rectangle.
constexpr int textMarginPx = 8;

// The directory for every output file, or an empty string when there is no
// usable one.
QString reviewOutputDir()
{
    // An empty value counts as unset: used as given it would put every file
    // behind a bare "/", into the root of the file system.
    const QByteArray configured = qgetenv("QUORIN_REVIEW_OUTPUT");
    if (!configured.isEmpty()) {
        // Bytes the toolkit cannot read as text (on Linux it reads names as
        // UTF-8 whatever the locale) decode to replacement characters, which
        // name some other directory than the one given.
        const QString decoded = QString::fromLocal8Bit(configured);
        return QFile::encodeName(decoded) == configured ? decoded : QString();
    }
    // Relative, so the files land in the working directory itself: its path
    // as text may not name it (a byte that is no valid text reads back as
    // another), and a working directory that was removed has none. There
    // nothing can be made, and the first frame fails.
    return QStringLiteral("quorin-review");
}
} // namespace

QuorinPreviewReview::QuorinPreviewReview(QWidget *window)
    : QObject(window)
    , m_reviewWindow(window)
    , m_outputDir(reviewOutputDir())
{
    // A directory that cannot be made shows up as the first frame failing;
    // with none usable there is nothing to make, and mkpath would warn.
    if (!m_outputDir.isEmpty()) {
        QDir().mkpath(m_outputDir);
    }
    connect(&m_timer, &QTimer::timeout, this, [this] { captureReviewFrame(); });
    QTimer::singleShot(settleDelayMs, this, [this] { beginCapture(); });
}

void QuorinPreviewReview::beginCapture()
{
    // Frozen simulation: every frame shows the same texts, so only the
    // background can make frames differ.
    const QList<QTimer *> timers = m_reviewWindow->findChildren<QTimer *>();
    for (QTimer *timer : timers) {
        if (timer->property("quorinDemoProgress").toBool()) {
            timer->stop();
        }
    }
    collectTexts();
    m_timer.start(captureIntervalMs);
}

void QuorinPreviewReview::collectTexts()
{
    QJsonArray findings;
    QSet<QString> families;
    QJsonArray visibleTexts;
    bool webViewSeen = false;
    bool newsTextGood = false;
    QString newsSnippet;

    const QList<QWidget *> widgets = m_reviewWindow->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(m_reviewWindow)) {
            continue;
        }
        QString text;
        bool textBearing = false;
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            text = button->text();
            textBearing = true;
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            text = label->text();
            textBearing = !text.isEmpty();
        } else if (auto *view = qobject_cast<QWebView *>(widget)) {
            text = view->page()->mainFrame()->toPlainText();
            textBearing = true;
            webViewSeen = true;
            const QString trimmed = text.trimmed();
            if (trimmed.length() >= newsMinimumLength && !looksMojibake(trimmed)) {
                newsTextGood = true;
            }
            newsSnippet = trimmed.left(newsSnippetLength);
        } else if (qobject_cast<QProgressBar *>(widget)) {
            textBearing = true;
        }

        if (!text.isEmpty()) {
            checkText(text, widget->font(), widget->objectName(), findings, families);
            visibleTexts.append(text);
        }
        if (textBearing) {
            const QPoint topLeft = widget->mapTo(m_reviewWindow, QPoint(0, 0));
            m_textRegion = m_textRegion.united(
                    QRect(topLeft.x() - textMarginPx, topLeft.y() - textMarginPx,
                          widget->width() + 2 * textMarginPx, widget->height() + 2 * textMarginPx));
        }
    }

    QJsonArray familyNames;
    for (const QString &family : families) {
        familyNames.append(family);
    }
    m_report.insert(QStringLiteral("font_missing"), findings);
    m_report.insert(QStringLiteral("font_families"), familyNames);
    m_report.insert(QStringLiteral("visible_texts"), visibleTexts);
    m_report.insert(QStringLiteral("font_ok"), findings.isEmpty());
    m_report.insert(QStringLiteral("news_ok"), webViewSeen && newsTextGood);
    m_report.insert(QStringLiteral("news_snippet"), newsSnippet);
}

void QuorinPreviewReview::captureReviewFrame()
{
    // Without a usable directory the review fails as with an unwritable one,
    // before any path is built: an empty one would put every file under "/".
    if (m_outputDir.isEmpty()) {
        endSelfCheck(frameSaveFailedCode);
        return;
    }
    const QImage frame = m_reviewWindow->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QString framePath = m_outputDir
            + QStringLiteral("/frame-%1.png").arg(m_frameCount, 3, 10, QLatin1Char('0'));
    if (!savePicture(frame, framePath)) {
        endSelfCheck(frameSaveFailedCode);
        return;
    }
    m_frameHashes.insert(frameDigest(frame, m_textRegion));
    if (m_frameCount == 0) {
        savePicture(frame, m_outputDir + QStringLiteral("/snapshot.png"));
    }
    ++m_frameCount;
    if (m_frameCount < frameTotal) {
        return;
    }
    m_timer.stop();
    finishReport();
}

void QuorinPreviewReview::finishReport()
{
    m_report.insert(QStringLiteral("frames"), m_frameCount);
    m_report.insert(QStringLiteral("background_unique_frames"), m_frameHashes.size());
    m_report.insert(QStringLiteral("background_animated"), m_frameHashes.size() > 1);
    const QIcon icon = m_reviewWindow->windowIcon();
    m_report.insert(QStringLiteral("window_icon"), !icon.isNull());
    if (!icon.isNull()) {
        savePicture(icon.pixmap(iconSizePx, iconSizePx, QIcon::Normal, QIcon::Off).toImage(),
                    m_outputDir + QStringLiteral("/window-icon.png"));
    }
    const bool written = writeReviewReport(m_outputDir + QStringLiteral("/runtime.json"), m_report);
    endSelfCheck(written ? 0 : reportFailedCode);
}
