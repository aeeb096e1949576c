#include "support/childprocess.h"
#include "support/x11window.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString integrationVariable = QStringLiteral("QT_XCB_GL_INTEGRATION");
// One loop of the fire clip and a few simulation ticks: a library loaded on a
// later paint rather than at start-up has shown up by then.
constexpr int atRestMs = 3500;

// The files of the OpenGL stack that the X11 platform plugin's integration
// brings in: the integration plugin itself, the vendor and driver libraries
// and Mesa's compiler back end. The plain libGL, libGLX and libGLdispatch are
// not among them: Qt's GUI library is linked against them, so every Qt
// program maps them, and they hold little.
bool belongsToOpenGlStack(const QString &file)
{
    static const QStringList parts = {
        QStringLiteral("/xcbglintegrations/"),
        QStringLiteral("/libGLX_"),
        QStringLiteral("/libEGL"),
        QStringLiteral("_dri.so"),
        QStringLiteral("/libglapi."),
        QStringLiteral("/libLLVM"),
    };
    for (const QString &part : parts) {
        if (file.contains(part)) {
            return true;
        }
    }
    return false;
}

// The OpenGL stack's files that the process maps, each once, sorted.
QStringList openGlFilesMappedBy(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly)) {
        return { QStringLiteral("unreadable: ") + maps.fileName() };
    }
    QStringList files;
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // The path is the last field; anonymous mappings have none.
        const int pathStart = line.indexOf('/');
        if (pathStart < 0) {
            continue;
        }
        const QString file = QString::fromUtf8(line.mid(pathStart));
        if (belongsToOpenGlStack(file) && !files.contains(file)) {
            files.append(file);
        }
    }
    files.sort();
    return files;
}

int windowDepth(const QString &windowId)
{
    const QStringList lines =
            x11Tool(QStringLiteral("xwininfo"), { QStringLiteral("-id"), windowId })
                    .split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString field = line.trimmed();
        if (field.startsWith(QLatin1String("Depth:"))) {
            return field.mid(6).toInt();
        }
    }
    return 0;
}

} // namespace

// The launcher keeps the OpenGL driver out of its process unless the caller
// asks for an integration, and its window stays translucent either way.
class TestE2eGlIntegration : public QObject
{
    Q_OBJECT

private slots:
    void openGlStack_data();
    void openGlStack();
};

void TestE2eGlIntegration::openGlStack_data()
{
    QTest::addColumn<bool>("callerSetsIt");
    QTest::addColumn<QString>("callerValue");
    QTest::addColumn<bool>("openGlLoaded");

    QTest::newRow("left unset") << false << QString() << false;
    // The integration Qt picks by default on X11: the caller's choice wins.
    QTest::newRow("caller chose GLX") << true << QStringLiteral("xcb_glx") << true;
    // Set but empty is a choice too, of Qt's own default.
    QTest::newRow("caller set it empty") << true << QString() << true;
}

void TestE2eGlIntegration::openGlStack()
{
    QFETCH(bool, callerSetsIt);
    QFETCH(QString, callerValue);
    QFETCH(bool, openGlLoaded);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(integrationVariable);
    if (callerSetsIt) {
        environment.insert(integrationVariable, callerValue);
    }
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QProcess process;
    startChild(process, QStringLiteral(BRASMERE_PROGRAM), QStringList(), work.path(), environment);

    const QStringList windows = visibleWindowsOf(process);
    QCOMPARE(windows.size(), 1);
    QVERIFY(!process.waitForFinished(atRestMs));

    const QStringList mapped = openGlFilesMappedBy(process.processId());
    const QString mappedList = QStringLiteral("mapped: ") + mapped.join(QLatin1Char(' '));
    if (openGlLoaded) {
        QVERIFY2(!mapped.filter(QStringLiteral("/xcbglintegrations/")).isEmpty(),
                 qPrintable(mappedList));
    } else {
        QVERIFY2(mapped.isEmpty(), qPrintable(mappedList));
    }
    // Only a 32-bit visual carries the alpha channel that the window's
    // translucent outline needs, with or without an OpenGL integration.
    QCOMPARE(windowDepth(windows.first()), 32);

    process.kill();
    QVERIFY(process.waitForFinished());
}

QTEST_GUILESS_MAIN(TestE2eGlIntegration)
#include "tst_e2e_glintegration.moc"
