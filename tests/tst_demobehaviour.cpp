/*
 * Checks the demo wiring the launcher adds to the generated updater form: the exact style sheets,
 * cursors and tooltips applyDemoBehaviour puts on the buttons, and how the buttons drive the
 * progress timer. Full start-up through the Launcher fixture must restore every button's generated
 * style sheet while keeping the cursors, tooltips, web view policies and one progress timer. A
 * PlainForm built only by setupUi is the reference for what the form itself sets. Progress timers
 * are found by a marker property on the window's direct children, and verifyFirstStep states what
 * the first simulated step shows.
 */
#include "support/launcherfixture.h"
#include "support/timeouts.h"
#include "window/demobehaviour.h"
#include "window/demowindow.h"
#include "window/launcherstartup.h"
#include "window/updaterform.h"

#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QtTest>

#include <memory>

namespace {
// Tooltip expected on each shown push button, both after applyDemoBehaviour alone and after full
// start-up.
const QString hoverTip = QStringLiteral("Nhấn để trải nghiệm mô phỏng giao diện");

// Exact sheet expected on btnStartGame; it has no placeholders, so it is the same for every
// accent.
const QString demoStartSheet = QStringLiteral(
        "QPushButton{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #f5d88e,stop:.48 "
        "#d7a74f,stop:1 #9e6c25);color:#24180d;border:1px solid #f1d393;font:bold 16px "
        "Tahoma;padding:2px;} QPushButton:hover{background:#ffe6a3;border:2px solid #fff0c0;} "
        "QPushButton:pressed{background:#aa7432;padding-top:5px;} "
        "QPushButton:disabled{background:#635641;color:#a69a80;}");
// demoLook fills %1 with the fixed text colour #f4dfb3 and %2 with the accent passed to
// applyDemoBehaviour.
const QString demoButtonSheet = QStringLiteral(
        "QPushButton{background:#182323;color:%1;border:1px solid #9e8252;font:bold 11px "
        "Tahoma;} QPushButton:hover{background:#465044;border:1px solid %2;color:white;} "
        "QPushButton:pressed{background:#0b1417;padding-top:3px;}");
// %1 becomes the accent, which colours the checked indicator.
const QString demoRadioSheet = QStringLiteral(
        "QRadioButton{color:#e0d4b8;background:transparent;font:10px Tahoma;spacing:5px;} "
        "QRadioButton::indicator{width:11px;height:11px;border:1px solid "
        "#a88b52;border-radius:6px;background:#142020;} "
        "QRadioButton::indicator:checked{background:%1;} QRadioButton:hover{color:white;}");

// The seven push buttons that get a pointing cursor and the tooltip.
const QStringList shownPushButtons{
    QStringLiteral("btnStartGame"), QStringLiteral("btnStartStop"),
    QStringLiteral("btnExit"),      QStringLiteral("btnHide"),
    QStringLiteral("btnBatAuto"),   QStringLiteral("btnOpenConfigDlg"),
    QStringLiteral("btnOpenAutoPK")
};
// Push buttons despite their names; the wiring must leave their cursor, tooltip and style sheet
// untouched.
const QStringList hiddenPushButtons{ QStringLiteral("lblCurrentProcess"),
                                     QStringLiteral("lblTotalProcess") };
const QStringList radioButtons{ QStringLiteral("rbtnResolution1024"),
                                QStringLiteral("rbtnResolution800") };

// The form as setupUi leaves it, for comparing with what the wiring did.
struct PlainForm
{
    PlainForm() { form.setupUi(&window); }

    QMainWindow window;
    UpdaterForm form;
};

bool hasPointingCursor(const QWidget *widget)
{
    // WA_SetCursor is set only when a cursor was set on this widget itself, so a pointing hand
    // reached only through a parent does not count.
    return widget->testAttribute(Qt::WA_SetCursor)
            && widget->cursor().shape() == Qt::PointingHandCursor;
}

QList<QTimer *> progressTimers(const QWidget *window)
{
    QList<QTimer *> timers;
    // Only direct children carrying the marker property count; timers deeper in the tree or
    // without the marker are skipped.
    const QList<QTimer *> children =
            window->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    for (QTimer *timer : children) {
        if (timer->property("quorinDemoProgress").toBool()) {
            timers.append(timer);
        }
    }
    return timers;
}

void verifyFirstStep(const UpdaterForm &form)
{
    QCOMPARE(form.downloadProgress_Total->value(), 0);
    QCOMPARE(form.downloadProgress_Current->value(), 0);
    QCOMPARE(form.lblUpdateMsg1->text(), QStringLiteral("Đang kết nối máy chủ cập nhật…"));
    QCOMPARE(form.lblUpdateMsg2->text(), QStringLiteral("Đang kiểm tra phiên bản client"));
}
} // namespace

class TestDemoBehaviour : public QObject
{
    Q_OBJECT

private slots:
    void demoLook_data();
    void demoLook();
    void startUpKeepsFormLook();
    void startUpKeepsWiring();
    void exitAndHideButtons();
    void startAndRestartButtons();
    void windowDestroyedWithRunningTimer();
};

void TestDemoBehaviour::demoLook_data()
{
    QTest::addColumn<QString>("accent");

    QTest::newRow("launcher accent") << QStringLiteral("#efbd65");
    QTest::newRow("other accent") << QStringLiteral("#3a7bd5");
}

// What the wiring sets before start-up puts the form's look back.
void TestDemoBehaviour::demoLook()
{
    QFETCH(QString, accent);
    // The lengths pin the three literals, so an accidental edit to one of them fails here before
    // the sheets are compared.
    QCOMPARE(demoStartSheet.size(), 358);
    QCOMPARE(demoButtonSheet.size(), 216);
    QCOMPARE(demoRadioSheet.size(), 272);

    PlainForm reference;
    QMainWindow window;
    UpdaterForm form;
    form.setupUi(&window);
    // applyDemoBehaviour alone, without start-up, so the demo sheets are still on the buttons.
    applyDemoBehaviour(&window, &form, accent);

    QCOMPARE(window.windowTitle(), QStringLiteral("AutoUpdate - Interactive Design Demo"));
    QString buttonSheet = demoButtonSheet;
    buttonSheet.replace(QLatin1String("%1"), QLatin1String("#f4dfb3"))
            .replace(QLatin1String("%2"), accent);
    for (const QString &name : shownPushButtons) {
        const auto *button = window.findChild<QPushButton *>(name);
        QVERIFY2(button, qPrintable(name));
        QVERIFY2(hasPointingCursor(button), qPrintable(name));
        QCOMPARE(button->toolTip(), hoverTip);
        // Only the start button gets the fixed sheet; every other shown button gets the
        // accent-filled one.
        QCOMPARE(button->styleSheet(), button == form.btnStartGame ? demoStartSheet : buttonSheet);
    }
    for (const QString &name : hiddenPushButtons) {
        const auto *button = window.findChild<QPushButton *>(name);
        QVERIFY2(button, qPrintable(name));
        QVERIFY2(!button->testAttribute(Qt::WA_SetCursor), qPrintable(name));
        QVERIFY(button->toolTip().isEmpty());
        // Compared against a fresh setupUi form to show the wiring left the sheet as generated.
        QCOMPARE(button->styleSheet(),
                 reference.window.findChild<QPushButton *>(name)->styleSheet());
    }
    QString radioSheet = demoRadioSheet;
    radioSheet.replace(QLatin1String("%1"), accent);
    for (const QString &name : radioButtons) {
        const auto *button = window.findChild<QRadioButton *>(name);
        QVERIFY2(button, qPrintable(name));
        QVERIFY2(hasPointingCursor(button), qPrintable(name));
        QVERIFY(button->toolTip().isEmpty());
        QCOMPARE(button->styleSheet(), radioSheet);
    }
    // The wiring itself already shows the first step, before any timer tick.
    verifyFirstStep(form);
}

void TestDemoBehaviour::startUpKeepsFormLook()
{
    PlainForm reference;
    Launcher launcher;

    QCOMPARE(launcher.window.windowTitle(), QStringLiteral("Brasmere Kiếm Hiệp — Tolvane"));
    const QList<QAbstractButton *> buttons =
            launcher.window.findChildren<QAbstractButton *>(QString());
    // 7 shown and 2 hidden push buttons plus 2 radio buttons make 11; a button added or lost
    // changes this count.
    QCOMPARE(buttons.size(), 11);
    for (const QAbstractButton *button : buttons) {
        const auto *formButton =
                reference.window.findChild<QAbstractButton *>(button->objectName());
        QVERIFY2(formButton, qPrintable(button->objectName()));
        // Start-up puts back every button's generated sheet, replacing the demo sheets demoLook
        // sees.
        QCOMPARE(button->styleSheet(), formButton->styleSheet());
    }
    QVERIFY(launcher.form.rbtnResolution1024->isChecked());
    QVERIFY(!launcher.form.rbtnResolution800->isChecked());
}

void TestDemoBehaviour::startUpKeepsWiring()
{
    Launcher launcher;

    for (const QString &name : shownPushButtons) {
        const auto *button = launcher.window.findChild<QPushButton *>(name);
        QVERIFY2(hasPointingCursor(button), qPrintable(name));
        QCOMPARE(button->toolTip(), hoverTip);
    }
    for (const QString &name : hiddenPushButtons) {
        const auto *button = launcher.window.findChild<QPushButton *>(name);
        QVERIFY2(!button->testAttribute(Qt::WA_SetCursor), qPrintable(name));
        QVERIFY(button->toolTip().isEmpty());
    }
    for (const QString &name : radioButtons) {
        QVERIFY2(hasPointingCursor(launcher.window.findChild<QRadioButton *>(name)),
                 qPrintable(name));
    }

    QWebPage *page = launcher.form.webView->page();
    // Links are handed to the application rather than followed inside the view, and the news page
    // shows no scroll bars.
    QCOMPARE(page->linkDelegationPolicy(), QWebPage::DelegateAllLinks);
    QCOMPARE(page->mainFrame()->scrollBarPolicy(Qt::Vertical), Qt::ScrollBarAlwaysOff);
    QCOMPARE(page->mainFrame()->scrollBarPolicy(Qt::Horizontal), Qt::ScrollBarAlwaysOff);

    const QList<QTimer *> timers = progressTimers(&launcher.window);
    // Exactly one marked timer, owned by the window and repeating every 90 ms.
    QCOMPARE(timers.size(), 1);
    const QTimer *timer = timers.first();
    QCOMPARE(timer->parent(), &launcher.window);
    QCOMPARE(timer->property("quorinDemoProgress"), QVariant(true));
    QVERIFY(timer->isActive());
    QVERIFY(!timer->isSingleShot());
    QCOMPARE(timer->interval(), 90);
    QCOMPARE(timer->timerType(), Qt::CoarseTimer);

    // The window is first shown with the first step already on it.
    QVERIFY(!launcher.window.isVisible());
    verifyFirstStep(launcher.form);
}

void TestDemoBehaviour::exitAndHideButtons()
{
    Launcher launcher;
    QVERIFY(launcher.showAt(QPoint(40, 30)));

    QTest::mouseClick(launcher.form.btnHide, Qt::LeftButton);
    // The window system may apply minimizing later, so the state is polled up to stateTimeoutMs.
    QTRY_VERIFY_WITH_TIMEOUT(launcher.window.windowState() & Qt::WindowMinimized, stateTimeoutMs);

    // Restored first so the exit button is clicked on a normal window.
    launcher.window.showNormal();
    QTest::mouseClick(launcher.form.btnExit, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!launcher.window.isVisible(), stateTimeoutMs);
}

void TestDemoBehaviour::startAndRestartButtons()
{
    Launcher launcher;
    QVERIFY(launcher.showAt(QPoint(40, 30)));
    QTimer *timer = progressTimers(&launcher.window).value(0);
    QVERIFY(timer);
    // Waits for a tick to move the total bar, so the click below is shown to freeze a progress
    // that was running.
    QTRY_VERIFY_WITH_TIMEOUT(launcher.form.downloadProgress_Total->value() > 0, stateTimeoutMs);
    const int total = launcher.form.downloadProgress_Total->value();

    QTest::mouseClick(launcher.form.btnStartGame, Qt::LeftButton);

    QVERIFY(!timer->isActive());
    // Starting the game stops the timer, leaves the bar where it was and shows the welcome
    // message.
    QCOMPARE(launcher.form.downloadProgress_Total->value(), total);
    QCOMPARE(launcher.form.lblUpdateMsg1->text(),
             QStringLiteral("Chào mừng anh hùng bước vào giang hồ!"));

    // btnStartStop restarts the timer and resets the form to the first step.
    QTest::mouseClick(launcher.form.btnStartStop, Qt::LeftButton);

    QVERIFY(timer->isActive());
    verifyFirstStep(launcher.form);
}

// The tick counter lives on the heap and goes with the timer: destroying the
// window mid-run must free it once (a sanitizer build reports a leak or a
// double free).
void TestDemoBehaviour::windowDestroyedWithRunningTimer()
{
    UpdaterForm form;
    // A heap window wired by buildLauncher instead of the Launcher fixture, so it can be destroyed
    // while the timer runs; the form is declared first and so is destroyed after it.
    auto window = std::make_unique<DemoWindow>();
    buildLauncher(window.get(), &form);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY_WITH_TIMEOUT(form.downloadProgress_Total->value() > 0, stateTimeoutMs);
    // The QPointer turns null once the timer is deleted, which proves the timer went with the
    // window.
    QPointer<QTimer> timer = progressTimers(window.get()).value(0);
    QVERIFY(timer);

    window.reset();

    QVERIFY(timer.isNull());
}

QTEST_MAIN(TestDemoBehaviour)
#include "tst_demobehaviour.moc"
