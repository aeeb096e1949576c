/*
 * Checks that writeReviewReport replaces any existing file and writes the exact bytes pinned
 * below. Keys come out in sorted order with four-space indentation. An empty array is opened and
 * closed on separate lines. Non-ASCII text is written as raw UTF-8 rather than escapes, quotes and
 * newlines are escaped, and the output ends with a newline.
 */
#include "review/reviewreport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

class TestReviewReport : public QObject
{
    Q_OBJECT

private slots:
    void writesIndentedUtf8();
};

void TestReviewReport::writesIndentedUtf8()
{
    // The directory and everything in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("runtime.json"));
    // A longer old report must not leave its tail behind.
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // 4096 bytes is far more than the report takes, so a write that did not truncate would
        // leave trailing 'x' bytes for readAll to catch; the inner scope closes the file before
        // the report is written.
        old.write(QByteArray(4096, 'x'));
    }

    // The insertion order differs from the expected text, which follows QJsonObject's sorted key
    // order.
    QJsonObject report;
    report.insert(QStringLiteral("window_icon"), true);
    report.insert(QStringLiteral("frames"), 24);
    report.insert(QStringLiteral("background_unique_frames"), 7);
    report.insert(QStringLiteral("background_animated"), true);
    report.insert(QStringLiteral("font_missing"), QJsonArray());
    report.insert(QStringLiteral("font_families"), QJsonArray{ QStringLiteral("DejaVu Sans") });
    report.insert(QStringLiteral("font_ok"), true);
    report.insert(QStringLiteral("news_ok"), false);
    // The snippet carries a newline and embedded quotes, which must appear escaped as \n and \" in
    // the file.
    report.insert(QStringLiteral("news_snippet"), QStringLiteral("Khai mở giang hồ\n\"Brasmere\""));
    report.insert(QStringLiteral("visible_texts"),
                  QJsonArray{ QStringLiteral("Bắt Đầu"), QStringLiteral("×") });
    QVERIFY(writeReviewReport(path, report));

    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The comparison is on bytes, so the Vietnamese text and "×" must match their UTF-8 encoding
    // exactly.
    const QByteArray expected = QStringLiteral("{\n"
                                               "    \"background_animated\": true,\n"
                                               "    \"background_unique_frames\": 7,\n"
                                               "    \"font_families\": [\n"
                                               "        \"DejaVu Sans\"\n"
                                               "    ],\n"
                                               "    \"font_missing\": [\n"
                                               "    ],\n"
                                               "    \"font_ok\": true,\n"
                                               "    \"frames\": 24,\n"
                                               "    \"news_ok\": false,\n"
                                               "    \"news_snippet\": \"Khai mở giang hồ\\n"
                                               "\\\"Brasmere\\\"\",\n"
                                               "    \"visible_texts\": [\n"
                                               "        \"Bắt Đầu\",\n"
                                               "        \"×\"\n"
                                               "    ],\n"
                                               "    \"window_icon\": true\n"
                                               "}\n")
                                        .toUtf8();
    // readAll takes the whole file, so any leftover of the old 4096-byte content makes the
    // comparison fail.
    QCOMPARE(written.readAll(), expected);
}

QTEST_APPLESS_MAIN(TestReviewReport)
#include "tst_reviewreport.moc"
