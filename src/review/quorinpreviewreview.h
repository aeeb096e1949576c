#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QRegion>
#include <QSet>
#include <QString>
#include <QTimer>

class QWidget;

// The hidden review of the launcher window: it freezes the simulated update,
// inspects the visible texts, renders 24 frames, tells whether the background
// moves with the texts blanked out, writes runtime.json and ends the event loop
// with the outcome. It is a child of the window it reviews.
class QuorinPreviewReview : public QObject
{
public:
    explicit QuorinPreviewReview(QWidget *window);

    void beginCapture();
    void collectTexts();
    void captureReviewFrame();

    const QRegion &textRegion() const { return m_textRegion; }
    const QJsonObject &report() const { return m_report; }

private:
    void finishReport();

    QWidget *m_reviewWindow;
    QTimer m_timer;
    QString m_outputDir;
    QRegion m_textRegion;
    QSet<QByteArray> m_frameHashes;
    QJsonObject m_report;
    int m_frameCount = 0;
};
