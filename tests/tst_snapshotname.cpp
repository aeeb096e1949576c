#include "review/snapshot.h"

#include <QtTest>

class TestSnapshotName : public QObject
{
    Q_OBJECT

private slots:
    void fileName_data();
    void fileName();
};

void TestSnapshotName::fileName_data()
{
    QTest::addColumn<QString>("programPath");
    QTest::addColumn<QString>("expected");

    QTest::newRow("shipped program") << "C:/Games/Brasmere/brasmere_tolvane_preview.exe"
                                     << "BRASMERE_TOLVANE_demo_ver_1.png";
    QTest::newRow("no suffix") << "/opt/brasmere/bin/brasmere_tolvane_preview"
                               << "BRASMERE_TOLVANE_demo_ver_1.png";
    // The base name ends at the last dot only, and the mixed-case word goes
    // because the removal runs after upper-casing.
    QTest::newRow("two dots, mixed case") << "/tmp/build/Demo_Preview.beta.exe"
                                          << "DEMO.BETA_demo_ver_1.png";
    QTest::newRow("every occurrence") << "/srv/X_PREVIEW_PREVIEWY.exe"
                                      << "XY_demo_ver_1.png";
    // One pass: what the removal joins together is not removed again.
    QTest::newRow("joined by the removal") << "/srv/_PRE_PREVIEWVIEW.exe"
                                           << "_PREVIEW_demo_ver_1.png";
    QTest::newRow("name becomes empty") << "/home/player/_preview.exe"
                                        << "_demo_ver_1.png";
}

void TestSnapshotName::fileName()
{
    QFETCH(QString, programPath);
    QFETCH(QString, expected);
    QCOMPARE(snapshotFileName(programPath), expected);
}

QTEST_APPLESS_MAIN(TestSnapshotName)
#include "tst_snapshotname.moc"
