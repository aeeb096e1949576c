/*
 * Opens the launcher's settings dialog through its button and checks its layout and styling. It
 * also checks that every opening starts from the same defaults, that each way of closing destroys
 * the dialog and writes no settings or files, and that the progress simulation keeps running while
 * the modal dialog is up. runSettings queues the check on a zero-delay timer before clicking,
 * because the click blocks in the dialog's modal loop and the timer fires inside that loop.
 * Helpers reach widgets by position in the dialog's vertical layout: label, two check boxes,
 * label, then the OK button at index 4.
 */
#include "support/launcherfixture.h"
#include "support/timeouts.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

namespace {
// One value per row of closing_data, each a different route to closing the dialog.
enum class CloseWay { OkButton, Reject, Close, EscapeKey };

using DialogInspector = std::function<void(QDialog *dialog)>;

// Clicks the settings button, which returns only when the dialog has closed;
// inspect runs inside the dialog's own event loop and must close it. Gives
// the dialog as it was, or null when none opened.
QPointer<QDialog> runSettings(Launcher &launcher, const DialogInspector &inspect)
{
    // A QPointer turns null once the dialog is deleted, which lets callers prove the dialog was
    // destroyed after closing.
    QPointer<QDialog> opened;
    // The lambda runs during the mouse click below, before runSettings returns, so capturing
    // opened by reference stays valid.
    QTimer::singleShot(0, &launcher.window, [&opened, inspect] {
        // The cast yields null when no modal widget is active or it is not a QDialog; inspect is
        // then skipped and null is returned.
        opened = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (opened) {
            inspect(opened);
        }
        // A failed check may leave the dialog open; the test must not hang on it.
        if (opened && opened->isVisible()) {
            QTest::qFail("the dialog stayed open", __FILE__, __LINE__);
            // Rejecting ends the modal loop, so the blocked mouse click can return.
            opened->reject();
        }
    });
    // The timer must already be queued here, because this call returns only after the dialog's
    // modal loop ends.
    QTest::mouseClick(launcher.form.btnOpenConfigDlg, Qt::LeftButton);
    return opened;
}

QWidget *layoutWidget(QDialog *dialog, int index)
{
    // The index must lie within the layout's item count, since itemAt gives null beyond it;
    // contents checks the count of 5 before using indices 0 to 4.
    return dialog->layout()->itemAt(index)->widget();
}

QString widgetText(const QWidget *widget)
{
    // Check boxes and push buttons both derive from QAbstractButton, so the second branch covers
    // them; any other widget gives an empty string.
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        return label->text();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        return button->text();
    }
    return QString();
}

QCheckBox *checkBox(QDialog *dialog, int index)
{
    // Gives null when the item at index is not a QCheckBox.
    return qobject_cast<QCheckBox *>(layoutWidget(dialog, index));
}

QPushButton *okButton(QDialog *dialog)
{
    return qobject_cast<QPushButton *>(layoutWidget(dialog, 4));
}
} // namespace

// Registering the enum lets QTest::addColumn and QFETCH carry CloseWay through QVariant.
Q_DECLARE_METATYPE(CloseWay)

class TestSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void contents();
    void freshOnEachOpening();
    void closing_data();
    void closing();
    void simulationRunsWhileOpen();
};

void TestSettingsDialog::initTestCase()
{
    // Test mode redirects standard paths, and the test-only names give QSettings a store of its
    // own, so closing inspects no real user configuration.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("brasmere-test"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_settingsdialog"));
}

void TestSettingsDialog::contents()
{
    Launcher launcher;
    QVERIFY(launcher.showAt(QPoint(40, 30)));

    const QPointer<QDialog> opened = runSettings(launcher, [&launcher](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Tùy chọn · Demo"));
        // Parenting to the launcher window is what makes the later findChildren check meaningful.
        QCOMPARE(dialog->parentWidget(), &launcher.window);
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QCOMPARE(dialog->styleSheet(),
                 QStringLiteral("QDialog{background:#182426;} "
                                "QLabel,QCheckBox{color:#ecdbb2;padding:8px;} "
                                "QPushButton{padding:10px;background:#b98c42;color:#181a16;}"));
        QVERIFY(qobject_cast<QVBoxLayout *>(dialog->layout()));
        QCOMPARE(dialog->layout()->count(), 5);

        const QList<QPair<const char *, QString>> expected{
            { "QLabel", QStringLiteral("THIẾT LẬP TRÌNH DIỄN") },
            { "QCheckBox", QStringLiteral("Âm thanh giao diện") },
            { "QCheckBox", QStringLiteral("Tự động vào game sau cập nhật") },
            { "QLabel", QStringLiteral("Các tùy chọn chỉ minh họa, không ghi cấu hình game.") },
            { "QPushButton", QStringLiteral("Đồng ý") }
        };
        for (int i = 0; i < expected.size(); ++i) {
            QWidget *widget = layoutWidget(dialog, i);
            QVERIFY(widget);
            // Both sides are const char *, which QCOMPARE compares as strings.
            QCOMPARE(widget->metaObject()->className(), expected.at(i).first);
            QCOMPARE(widgetText(widget), expected.at(i).second);
            // Each widget belongs to the dialog, so deleting the dialog takes them with it.
            QCOMPARE(widget->parentWidget(), dialog);
        }
        // Defaults: the first box starts checked, the second unchecked.
        QVERIFY(checkBox(dialog, 1)->isChecked());
        QVERIFY(!checkBox(dialog, 2)->isChecked());

        // The demo wiring dressed the launcher's buttons once, at start-up; a
        // button made later keeps the toolkit's defaults.
        QPushButton *ok = okButton(dialog);
        QVERIFY(!ok->testAttribute(Qt::WA_SetCursor));
        QVERIFY(ok->styleSheet().isEmpty());
        QVERIFY(ok->toolTip().isEmpty());

        QTest::mouseClick(ok, Qt::LeftButton);
    });

    // A null pointer and no QDialog children show the dialog was deleted once closed, not merely
    // hidden.
    QVERIFY(opened.isNull());
    QVERIFY(launcher.window.findChildren<QDialog *>().isEmpty());
}

// Toggles both boxes and accepts, then reopens: the second dialog must show the defaults again, so
// no choice carries over between openings.
void TestSettingsDialog::freshOnEachOpening()
{
    Launcher launcher;
    QVERIFY(launcher.showAt(QPoint(40, 30)));

    runSettings(launcher, [](QDialog *dialog) {
        QTest::keyClick(checkBox(dialog, 1), Qt::Key_Space);
        QTest::keyClick(checkBox(dialog, 2), Qt::Key_Space);
        QVERIFY(!checkBox(dialog, 1)->isChecked());
        QVERIFY(checkBox(dialog, 2)->isChecked());
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });
    runSettings(launcher, [](QDialog *dialog) {
        QVERIFY(checkBox(dialog, 1)->isChecked());
        QVERIFY(!checkBox(dialog, 2)->isChecked());
        dialog->accept();
    });
}

void TestSettingsDialog::closing_data()
{
    QTest::addColumn<CloseWay>("way");

    QTest::newRow("OK button") << CloseWay::OkButton;
    QTest::newRow("reject") << CloseWay::Reject;
    // The title bar's close button.
    QTest::newRow("close") << CloseWay::Close;
    QTest::newRow("Escape") << CloseWay::EscapeKey;
}

void TestSettingsDialog::closing()
{
    QFETCH(CloseWay, way);

    QTemporaryDir workDir;
    QVERIFY(workDir.isValid());
    const QString previousDir = QDir::currentPath();
    // Running with an empty working directory means any file written relative to it shows up in
    // the check after the dialog closes.
    QVERIFY(QDir::setCurrent(workDir.path()));
    const QString configDir =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // A listing of the config directory taken before the run, to compare against afterwards.
    const QStringList configBefore =
            QDir(configDir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);

    Launcher launcher;
    QVERIFY(launcher.showAt(QPoint(40, 30)));
    const QPointer<QDialog> opened = runSettings(launcher, [way](QDialog *dialog) {
        // Changing the second box gives the dialog a modified value that any close path could be
        // tempted to save.
        QTest::keyClick(checkBox(dialog, 2), Qt::Key_Space);
        QVERIFY(checkBox(dialog, 2)->isChecked());
        switch (way) {
        case CloseWay::OkButton:
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
            break;
        case CloseWay::Reject:
            dialog->reject();
            break;
        case CloseWay::Close:
            dialog->close();
            break;
        case CloseWay::EscapeKey:
            QTest::keyClick(dialog, Qt::Key_Escape);
            break;
        }
        // Every close path must hide the dialog before inspect returns.
        QVERIFY(!dialog->isVisible());
    });
    // The working directory is restored before the checks so later rows start from the usual
    // directory.
    QVERIFY(QDir::setCurrent(previousDir));

    QVERIFY(opened.isNull());
    QVERIFY(launcher.window.findChildren<QDialog *>().isEmpty());
    QVERIFY(QDir(workDir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    QCOMPARE(QDir(configDir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), configBefore);
    // No key may appear in this test's settings store after any way of closing.
    QVERIFY(QSettings().allKeys().isEmpty());
}

void TestSettingsDialog::simulationRunsWhileOpen()
{
    Launcher launcher;
    QVERIFY(launcher.showAt(QPoint(40, 30)));
    QProgressBar *bar = launcher.form.downloadProgress_Total;

    runSettings(launcher, [bar](QDialog *dialog) {
        const int before = bar->value();
        // The value is read inside the dialog's modal loop; QTRY polls while processing events, so
        // the bar rises only if the simulation's timer keeps firing under the modal dialog.
        QTRY_VERIFY_WITH_TIMEOUT(bar->value() > before, stateTimeoutMs);
        dialog->accept();
    });
}

// QTEST_MAIN creates a full application object, which widgets and the modal dialog need.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
