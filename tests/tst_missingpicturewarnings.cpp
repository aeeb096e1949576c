#include "window/missingpicturewarnings.h"

#include <QLabel>
#include <QStringList>
#include <QtTest>

namespace {
QStringList messages;

void record(QtMsgType, const QMessageLogContext &, const QString &message)
{
    messages.append(message);
}

// Polishing a label whose sheet names a picture the bundle lacks is what
// makes the style sheet engine warn.
void showLabelWithMissingPicture()
{
    QLabel label;
    label.setStyleSheet(
            QStringLiteral("QLabel { \nbackground: url(:/data/Res/UI_GALVERINSHORE_NET/tia1.png);"
                           "\nbackground-repeat: no-repeat;\ncolor: #f4cf8f;\n }"));
    label.show();
    label.grab();
}
} // namespace

class TestMissingPictureWarnings : public QObject
{
    Q_OBJECT

private slots:
    void dropsOnlyTheMissingPictureWarnings();
};

void TestMissingPictureWarnings::dropsOnlyTheMissingPictureWarnings()
{
    qInstallMessageHandler(record);

    // Without the filter the toolkit does warn, so the check below means something.
    showLabelWithMissingPicture();
    QVERIFY(messages.filter(QStringLiteral("tia1.png")).size() > 0);

    messages.clear();
    silenceMissingPictureWarnings();
    showLabelWithMissingPicture();
    qWarning("Could not create pixmap from :/elsewhere/picture.png");
    qWarning("an unrelated warning");

    QCOMPARE(messages,
             QStringList({ QStringLiteral("Could not create pixmap from :/elsewhere/picture.png"),
                           QStringLiteral("an unrelated warning") }));
    qInstallMessageHandler(nullptr);
}

QTEST_MAIN(TestMissingPictureWarnings)
#include "tst_missingpicturewarnings.moc"
