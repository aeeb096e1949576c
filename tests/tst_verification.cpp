/*
 * Exercises the launcher's verification checks against controlled windows and JSON reports. Each
 * data function lists rows holding button positions or a named fault, and the expected result.
 * Each test builds a fresh CheckFixture, applies at most one fault chosen by string, then shows
 * the window and waits until it is exposed before calling the check. The drag test pairs a real
 * DemoWindow with the bare fixture. The verdict test starts from an all-true report and turns one
 * key false per row.
 */
#include "review/verificationchecks.h"
#include "support/timeouts.h"
#include "window/demowindow.h"

#include <QJsonObject>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// The index in this list is both the left-to-right slot and the lookup key for button(i), so
// renaming a button makes later lookups of that index return null.
const QStringList actionButtonNames = {
    QStringLiteral("btnOpenAutoPK"), QStringLiteral("btnBatAuto"),
    QStringLiteral("btnStartGame"),  QStringLiteral("btnOpenConfigDlg"),
    QStringLiteral("btnStartStop"),
};
// With width 50, the default xs 0, 50, 100, 150, 200 touch exactly: the first covers columns 0 to
// 49 and the next begins at 50.
constexpr int buttonWidth = 50;

// A window with only what the checks look for, nested one level deep as in the
// launcher: five action buttons at the given x and the two size radio buttons.
class CheckFixture
{
public:
    // buttonXs needs at least five entries, because at(i) is read once for each name in
    // actionButtonNames.
    explicit CheckFixture(const QList<int> &buttonXs = { 0, 50, 100, 150, 200 })
        : m_central(new QWidget(&m_window))
    {
        m_window.resize(400, 200);
        m_central->setGeometry(0, 0, 400, 200);
        for (int i = 0; i < actionButtonNames.size(); ++i) {
            auto *button = new QPushButton(QStringLiteral("Action %1").arg(i), m_central);
            button->setObjectName(actionButtonNames.at(i));
            button->setGeometry(buttonXs.at(i), 10, buttonWidth, 30);
        }
        auto *large = new QRadioButton(QStringLiteral("large"), m_central);
        large->setObjectName(QStringLiteral("rbtnResolution1024"));
        large->setGeometry(0, 100, 100, 20);
        // The large option starts checked, and resolutionControls asserts that this start-up state
        // is restored after a passing check.
        large->setChecked(true);
        auto *small = new QRadioButton(QStringLiteral("small"), m_central);
        small->setObjectName(QStringLiteral("rbtnResolution800"));
        small->setGeometry(150, 100, 100, 20);
    }

    QWidget *window() { return &m_window; }
    QPushButton *button(int index)
    {
        // findChild searches recursively, so it reaches buttons parented to m_central, and it
        // returns null when no child carries the name.
        return m_window.findChild<QPushButton *>(actionButtonNames.at(index));
    }
    QRadioButton *radio(const QString &name) { return m_window.findChild<QRadioButton *>(name); }

private:
    // The window owns m_central, which owns every button and radio, so all of them are destroyed
    // with the fixture.
    QWidget m_window;
    QWidget *m_central;
};

// Every key is true here; verdict_data builds one failing row per key, so a key added here gains
// its own row.
QJsonObject passingReport()
{
    return QJsonObject{
        { QStringLiteral("movie_valid"), true },
        { QStringLiteral("five_buttons_ordered"), true },
        { QStringLiteral("resolution_controls"), true },
        { QStringLiteral("icon_valid"), true },
        { QStringLiteral("window_drag"), true },
        { QStringLiteral("snapshot_saved"), true },
    };
}

} // namespace

class TestVerification : public QObject
{
    Q_OBJECT

private slots:
    void actionButtons_data();
    void actionButtons();
    void resolutionControls_data();
    void resolutionControls();
    void windowDrag();
    void verdict_data();
    void verdict();
};

void TestVerification::actionButtons_data()
{
    QTest::addColumn<QList<int>>("xs");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("faultyButton");
    QTest::addColumn<bool>("expected");

    const QList<int> touching = { 0, 50, 100, 150, 200 };
    QTest::newRow("neighbours touch") << touching << QString() << -1 << true;
    // Here the buttons span 10 to 59, 70 to 119 and so on: each starts after the previous one
    // ends.
    QTest::newRow("gaps between") << QList<int>{ 10, 70, 130, 190, 250 } << QString() << -1 << true;
    // The third starts on the second's last pixel column.
    QTest::newRow("one pixel of overlap")
            << QList<int>{ 0, 50, 99, 150, 200 } << QString() << -1 << false;
    // Order and spacing are fine, but the left edge lies outside the window.
    QTest::newRow("first at x -1")
            << QList<int>{ -1, 50, 100, 150, 200 } << QString() << -1 << false;
    // The x sequence 0, 100, 50 stops increasing at the third button.
    QTest::newRow("second and third swapped")
            << QList<int>{ 0, 100, 50, 150, 200 } << QString() << -1 << false;
    // Placed correctly, yet a button without a caption says nothing.
    QTest::newRow("empty caption") << touching << "caption" << 2 << false;
    // Index 4 is the last button, btnStartStop.
    QTest::newRow("hidden button") << touching << "hide" << 4 << false;
    // A button renamed away is missing; its neighbours still stand in order.
    QTest::newRow("missing button") << touching << "rename" << 1 << false;
}

void TestVerification::actionButtons()
{
    QFETCH(QList<int>, xs);
    QFETCH(QString, fault);
    QFETCH(int, faultyButton);
    QFETCH(bool, expected);

    CheckFixture fixture(xs);
    // An empty fault matches no branch, which is why those rows carry -1 as an unused index.
    if (fault == QLatin1String("caption")) {
        fixture.button(faultyButton)->setText(QString());
    } else if (fault == QLatin1String("hide")) {
        fixture.button(faultyButton)->hide();
    } else if (fault == QLatin1String("rename")) {
        fixture.button(faultyButton)->setObjectName(QStringLiteral("btnSomethingElse"));
    }
    fixture.window()->show();
    // Exposure is awaited so the check sees the widgets actually shown, not just constructed.
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window()));

    QCOMPARE(actionButtonsOrdered(fixture.window()), expected);
}

void TestVerification::resolutionControls_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("expected");

    QTest::newRow("both working") << QString() << true;
    // The check selects the large option itself before switching.
    QTest::newRow("small one selected before") << "start small" << true;
    // click() does nothing on a disabled button, so the selection never moves.
    QTest::newRow("small one disabled") << "disable small" << false;
    // Only the large option is hidden; the small one stays visible and enabled.
    QTest::newRow("large one hidden") << "hide large" << false;
    // With a different name, the check's lookup of the small option finds nothing.
    QTest::newRow("small one missing") << "rename small" << false;
}

void TestVerification::resolutionControls()
{
    QFETCH(QString, fault);
    QFETCH(bool, expected);

    CheckFixture fixture;
    QRadioButton *large = fixture.radio(QStringLiteral("rbtnResolution1024"));
    QRadioButton *small = fixture.radio(QStringLiteral("rbtnResolution800"));
    if (fault == QLatin1String("start small")) {
        small->setChecked(true);
    } else if (fault == QLatin1String("disable small")) {
        small->setEnabled(false);
    } else if (fault == QLatin1String("hide large")) {
        large->hide();
    } else if (fault == QLatin1String("rename small")) {
        small->setObjectName(QStringLiteral("rbtnSomethingElse"));
    }
    fixture.window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window()));

    QCOMPARE(resolutionControlsSwitch(fixture.window()), expected);
    // Restoration is asserted only on success, since a failing check may stop with either option
    // selected.
    if (expected) {
        // Start-up's choice is back once the check has run.
        QVERIFY(large->isChecked());
    }
}

void TestVerification::windowDrag()
{
    const QPoint start(100, 100);

    // The real window is expected to follow the simulated drag, and the later position comparison
    // shows the check puts it back at start.
    DemoWindow draggable;
    draggable.resize(400, 200);
    draggable.move(start);
    draggable.show();
    // An explicit timeout from support/timeouts.h replaces the default wait for this window.
    QVERIFY(QTest::qWaitForWindowExposed(&draggable, stateTimeoutMs));
    QVERIFY(windowFollowsDrag(&draggable));
    QCOMPARE(draggable.pos(), start);

    // Without the drag filter nothing moves the window, and the check says so.
    CheckFixture fixture;
    fixture.window()->move(start);
    fixture.window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window()));
    QVERIFY(!windowFollowsDrag(fixture.window()));
    QCOMPARE(fixture.window()->pos(), start);
}

void TestVerification::verdict_data()
{
    QTest::addColumn<QString>("failedKey");
    QTest::addColumn<int>("frameChanges");
    QTest::addColumn<bool>("expected");

    // Three frame changes pass while two fail, so the threshold the verdict applies sits at three.
    QTest::newRow("all pass, 3 frame changes") << QString() << 3 << true;
    QTest::newRow("2 frame changes") << QString() << 2 << false;
    QTest::newRow("no frame change") << QString() << 0 << false;
    const QStringList keys = passingReport().keys();
    for (const QString &key : keys) {
        // Rows are named like "icon_valid false"; 25 frame changes keeps the frame count from
        // deciding these rows.
        QTest::newRow(qPrintable(key + QStringLiteral(" false"))) << key << 25 << false;
    }
}

void TestVerification::verdict()
{
    QFETCH(QString, failedKey);
    QFETCH(int, frameChanges);
    QFETCH(bool, expected);

    QJsonObject report = passingReport();
    // What the verdict ignores must not sway it either way.
    report.insert(QStringLiteral("news_load_ok"), false);
    report.insert(QStringLiteral("movie_frames"), 0);
    if (!failedKey.isEmpty()) {
        // insert overwrites the existing true value, so exactly one required key is false.
        report.insert(failedKey, false);
    }
    QCOMPARE(verificationPassed(report, frameChanges), expected);
}

// QTEST_MAIN runs every private slot, and the moc include is needed because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_MAIN(TestVerification)
#include "tst_verification.moc"
