#include "support/childprocess.h"
#include "window/missingpicturewarnings.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QtTest>

#include <cstdio>

namespace {
// Runs one row in a child process: a second install used to loop forever on
// the next message, and only a process of its own can be stopped then.
const char childOption[] = "--filter-once";
constexpr int rowTimeoutMs = 20000;

QStringList messages;

void record(QtMsgType, const QMessageLogContext &, const QString &message)
{
    messages.append(message);
}

// What reaches the handler below the filter, one line each on standard output.
void print(QtMsgType, const QMessageLogContext &, const QString &message)
{
    std::fputs(qPrintable(message + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int filterInChild(int installs, const QString &type, const QString &message)
{
    qInstallMessageHandler(print);
    for (int i = 0; i < installs; ++i) {
        silenceMissingPictureWarnings();
    }
    if (type == QLatin1String("debug")) {
        qDebug("%s", qPrintable(message));
    } else {
        qWarning("%s", qPrintable(message));
    }
    qWarning("done");
    return 0;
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
    void dropsTheToolkitsWarning();
    void filter_data();
    void filter();
};

void TestMissingPictureWarnings::dropsTheToolkitsWarning()
{
    qInstallMessageHandler(record);

    // Without the filter the toolkit does warn, so the check below means something.
    showLabelWithMissingPicture();
    QVERIFY(messages.filter(QStringLiteral("tia1.png")).size() > 0);

    messages.clear();
    silenceMissingPictureWarnings();
    showLabelWithMissingPicture();
    QCOMPARE(messages, QStringList());
    qInstallMessageHandler(nullptr);
}

void TestMissingPictureWarnings::filter_data()
{
    QTest::addColumn<int>("installs");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("passes");

    const QString missing =
            QStringLiteral("Could not create pixmap from :/data/Res/UI_GALVERINSHORE_NET/tia1.png");
    QTest::newRow("missing picture") << 1 << "warning" << missing << false;
    // What the toolkit prints on Windows.
    QTest::newRow("missing picture, Windows separators")
            << 1 << "warning"
            << QStringLiteral(
                       "Could not create pixmap from :\\data\\Res\\UI_GALVERINSHORE_NET\\tia2.png")
            << false;
    QTest::newRow("picture elsewhere")
            << 1 << "warning" << QStringLiteral("Could not create pixmap from :/elsewhere/tia1.png")
            << true;
    QTest::newRow("same words, not a warning") << 1 << "debug" << missing << true;
    QTest::newRow("unrelated warning") << 1 << "warning" << QStringLiteral("unrelated") << true;
    QTest::newRow("installed twice, missing picture") << 2 << "warning" << missing << false;
    QTest::newRow("installed twice, unrelated warning")
            << 2 << "warning" << QStringLiteral("unrelated") << true;
}

void TestMissingPictureWarnings::filter()
{
    QFETCH(int, installs);
    QFETCH(QString, type);
    QFETCH(QString, message);
    QFETCH(bool, passes);

    QProcess child;
    startChild(child, QCoreApplication::applicationFilePath(),
               { QLatin1String(childOption), QString::number(installs), type, message });
    QCOMPARE(exitCodeOf(child, rowTimeoutMs), 0);

    QStringList expected{ QStringLiteral("done") };
    if (passes) {
        expected.prepend(message);
    }
    QCOMPARE(QString::fromLocal8Bit(child.readAllStandardOutput())
                     .trimmed()
                     .split(QLatin1Char('\n')),
             expected);
}

int main(int argc, char *argv[])
{
    if (argc == 5 && qstrcmp(argv[1], childOption) == 0) {
        return filterInChild(QByteArray(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]),
                             QString::fromLocal8Bit(argv[4]));
    }
    QApplication app(argc, argv);
    TestMissingPictureWarnings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_missingpicturewarnings.moc"
