/*
 * Tests two text checks with data-driven Qt tests. looksMojibake answers yes or no for a string.
 * checkText appends finding strings to a JSON array and adds the names of the font families that
 * draw the text to a set. Each looksMojibake row names the numbered rule it probes, with rows just
 * inside and just outside each range. The checkText rows pin the exact wording, order and excerpt
 * of findings for one fixed widget name, and the last test loads a fallback font fixture before
 * laying out text whose glyphs are missing.
 */
#include "review/textchecks.h"

#include <QFont>
#include <QFontDatabase>
#include <QJsonArray>
#include <QRawFont>
#include <QtTest>

namespace {
// Builds a QString one UTF-16 code unit at a time, so rows can hold C1 controls, lone Latin-1
// units and unit sequences that a literal would not show plainly; for example { 'a', 0xFFFD }
// gives a two-unit string ending in the replacement character.
QString units(std::initializer_list<ushort> codeUnits)
{
    QString text;
    for (ushort unit : codeUnits) {
        text.append(QChar(unit));
    }
    return text;
}

// Flattens the findings array to plain strings so QCOMPARE can print both lists; a non-string
// entry becomes an empty string and shows up as a mismatch.
QStringList strings(const QJsonArray &array)
{
    QStringList result;
    for (const QJsonValue &value : array) {
        result.append(value.toString());
    }
    return result;
}
} // namespace

class TestTextChecks : public QObject
{
    Q_OBJECT

private slots:
    void looksMojibake_data();
    void looksMojibake();
    void checkText_data();
    void checkText();
    void missingGlyphsOncePerRun();
};

// Each row tag after the first few starts with the number of the rule it exercises, and the rows
// marked below, above, between or at the end sit one unit outside a rule and expect false.
void TestTextChecks::looksMojibake_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    QTest::newRow("empty") << QString() << false;
    QTest::newRow("plain ASCII") << QStringLiteral("Auto Train") << false;
    // Correct Vietnamese with precomposed letters and an ellipsis must trip no rule.
    QTest::newRow("Vietnamese status") << QStringLiteral("Đang kết nối máy chủ cập nhật…") << false;
    QTest::newRow("Vietnamese caption") << QStringLiteral("CỬA SỔ GAME LỚN") << false;
    // Â and Ã are real Vietnamese capitals; only the bytes after them betray a bad decoding.
    QTest::newRow("Vietnamese with Â and Ã") << QStringLiteral("ÂM THANH NGÃ BA") << false;
    QTest::newRow("Vietnamese with á") << QStringLiteral("Xác minh máy") << false;
    // "Bắt Đầu" encoded as UTF-8 and read as Windows-1252.
    QTest::newRow("decoded start caption")
            << units({ 'B', 0xE1, 0xBA, 0xAF, 't', ' ', 0xC4, 0x90, 0xE1, 0xBA, 0xA7, 'u' })
            << true;

    // Rule 1 needs only one U+FFFD anywhere in the text.
    QTest::newRow("1: replacement character") << units({ 'a', 0xFFFD }) << true;

    // Rule 2 matches any single unit from U+0080 to U+009F; the next rows check both ends and the
    // neighbours just outside.
    QTest::newRow("2: U+0080") << units({ 'a', 0x80, 'b' }) << true;
    QTest::newRow("2: U+009F") << units({ 0x9F }) << true;
    QTest::newRow("2: U+007F below") << units({ 0x7F }) << false;
    QTest::newRow("2: U+00A0 above") << units({ 0xA0 }) << false;

    // Rule 3 matches U+00C4 or U+00C6 on its own, anywhere, but not U+00C5 between them.
    QTest::newRow("3: U+00C4") << units({ 'x', 0xC4 }) << true;
    QTest::newRow("3: U+00C6") << units({ 0xC6, 'x' }) << true;
    QTest::newRow("3: U+00C5 between") << units({ 0xC5 }) << false;
    // A correctly decoded German word matches all the same.
    QTest::newRow("3: German word") << QStringLiteral("Äpfel") << true;

    // Rule 4 needs U+00E1 followed by U+00BA or U+00BB; one unit below or above that pair, or no
    // follower at the end, gives false.
    QTest::newRow("4: U+00E1 U+00BA") << units({ 0xE1, 0xBA }) << true;
    QTest::newRow("4: U+00E1 U+00BB") << units({ 0xE1, 0xBB }) << true;
    QTest::newRow("4: U+00E1 U+00B9") << units({ 0xE1, 0xB9 }) << false;
    QTest::newRow("4: U+00E1 U+00BC") << units({ 0xE1, 0xBC }) << false;
    QTest::newRow("4: U+00E1 at the end") << units({ 'm', 0xE1 }) << false;

    // Rule 5 needs U+00C2 followed by a unit from U+00A0 to U+00BF; U+00C0 is outside, and a final
    // U+00C2 has no follower.
    QTest::newRow("5: U+00C2 U+00A0") << units({ 0xC2, 0xA0 }) << true;
    QTest::newRow("5: U+00C2 U+00BF") << units({ 0xC2, 0xBF }) << true;
    QTest::newRow("5: U+00C2 U+00C0 above") << units({ 0xC2, 0xC0 }) << false;
    QTest::newRow("5: U+00C2 at the end") << units({ 'x', 0xC2 }) << false;

    // Rule 6 needs U+00E2 followed by U+20AC; U+20AB next, or U+00E2 as the last unit, does not
    // match.
    QTest::newRow("6: U+00E2 U+20AC") << units({ 0xE2, 0x20AC, 0x201C }) << true;
    QTest::newRow("6: U+00E2 U+20AB") << units({ 0xE2, 0x20AB }) << false;
    QTest::newRow("6: U+00E2 at the end") << units({ 0x20AC, 0xE2 }) << false;

    // U+0080-U+009F already match on their own, so the first range is shown by its top.
    QTest::newRow("7: U+00C3 U+00BF") << units({ 0xC3, 0xBF }) << true;
    // The four ranges for the unit after U+00C3, as the rows pin them: one ending at U+00BF, then
    // U+00E0 to U+00FF, U+0152 to U+0192 and U+2018 to U+203A.
    QTest::newRow("7: U+00C3 U+00C0 after first range") << units({ 0xC3, 0xC0 }) << false;
    QTest::newRow("7: U+00C3 U+007F before first range") << units({ 0xC3, 0x7F }) << false;
    QTest::newRow("7: U+00C3 U+00DF before second range") << units({ 0xC3, 0xDF }) << false;
    QTest::newRow("7: U+00C3 U+00E0") << units({ 0xC3, 0xE0 }) << true;
    QTest::newRow("7: U+00C3 U+00FF") << units({ 0xC3, 0xFF }) << true;
    QTest::newRow("7: U+00C3 U+0100 after second range") << units({ 0xC3, 0x100 }) << false;
    QTest::newRow("7: U+00C3 U+0151 before third range") << units({ 0xC3, 0x151 }) << false;
    QTest::newRow("7: U+00C3 U+0152") << units({ 0xC3, 0x152 }) << true;
    QTest::newRow("7: U+00C3 U+0192") << units({ 0xC3, 0x192 }) << true;
    QTest::newRow("7: U+00C3 U+0193 after third range") << units({ 0xC3, 0x193 }) << false;
    QTest::newRow("7: U+00C3 U+2017 before fourth range") << units({ 0xC3, 0x2017 }) << false;
    QTest::newRow("7: U+00C3 U+2018") << units({ 0xC3, 0x2018 }) << true;
    QTest::newRow("7: U+00C3 U+203A") << units({ 0xC3, 0x203A }) << true;
    QTest::newRow("7: U+00C3 U+203B after fourth range") << units({ 0xC3, 0x203B }) << false;
    QTest::newRow("7: U+00C3 at the end") << units({ 'x', 0xC3 }) << false;

    // Rule 8 needs the three units U+00EF U+00BB U+00BF in a row at any position; two of them, or
    // a wrong third unit, do not match.
    QTest::newRow("8: BOM at the start") << units({ 0xEF, 0xBB, 0xBF, 'a' }) << true;
    QTest::newRow("8: BOM in the middle") << units({ 'a', 0xEF, 0xBB, 0xBF, 'b' }) << true;
    QTest::newRow("8: BOM at the end") << units({ 'a', 0xEF, 0xBB, 0xBF }) << true;
    QTest::newRow("8: BOM cut short") << units({ 'a', 0xEF, 0xBB }) << false;
    QTest::newRow("8: BOM with a wrong last unit") << units({ 0xEF, 0xBB, 0xBE }) << false;
}

// The :: prefix calls the free function, not this slot of the same name.
void TestTextChecks::looksMojibake()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(::looksMojibake(text), expected);
}

// Rows give the text, the exact findings in order, and whether any font family must be recorded.
void TestTextChecks::checkText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expectedFindings");
    QTest::addColumn<bool>("expectFamilies");

    // White space alone records neither findings nor families.
    QTest::newRow("white space only") << QStringLiteral(" \t\n ") << QStringList() << false;
    QTest::newRow("correct Vietnamese") << QStringLiteral("Chạy Lại") << QStringList() << true;
    // The replacement character is mojibake too: both findings, in this order.
    QTest::newRow("replacement character")
            << QStringLiteral("Bắt ") + QChar(0xFFFD)
            << QStringList{ QStringLiteral("lblUpdateMsg1: replacement character"),
                            QStringLiteral("lblUpdateMsg1: mojibake encoding (Bắt ") + QChar(0xFFFD)
                                    + QLatin1Char(')') }
            << true;
    // The excerpt is cut after 60 code units and keeps the untrimmed text.
    QTest::newRow("long mojibake")
            << QStringLiteral("  ") + QString(QChar(0xC4)) + QString(67, QLatin1Char('x'))
            << QStringList{ QStringLiteral("lblUpdateMsg1: mojibake encoding (  ")
                            + QString(QChar(0xC4)) + QString(57, QLatin1Char('x'))
                            + QLatin1Char(')') }
            << true;
    // U+00A0 is white space to trimmed(), but the untrimmed text is what counts here.
    QTest::newRow("U+00A0 after a final U+00C2")
            << QStringLiteral("Auto PK ") + QChar(0xC2) + QChar(0xA0)
            << QStringList{ QStringLiteral("lblUpdateMsg1: mojibake encoding (Auto PK ")
                            + QChar(0xC2) + QChar(0xA0) + QLatin1Char(')') }
            << true;
}

// With the widget name fixed, every finding reads "lblUpdateMsg1: ..."; when families are
// expected, the family that QRawFont resolves for a default QFont must be among them.
void TestTextChecks::checkText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expectedFindings);
    QFETCH(bool, expectFamilies);

    QJsonArray findings;
    QSet<QString> families;
    ::checkText(text, QFont(), QStringLiteral("lblUpdateMsg1"), findings, families);
    QCOMPARE(strings(findings), expectedFindings);
    QCOMPARE(!families.isEmpty(), expectFamilies);
    if (expectFamilies) {
        QVERIFY(families.contains(QRawFont::fromFont(QFont()).familyName()));
    }
}

void TestTextChecks::missingGlyphsOncePerRun()
{
    // No font of the tests has glyphs for the private use area, so the layout
    // keeps the primary font and draws glyph 0. The CJK letter comes from the
    // fixture, the one font that has it: a second family, but the missing
    // glyphs share one run.
    QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(BRASMERE_FALLBACK_FONT)) >= 0);
    // Both private use units lack glyphs, yet the single expected finding shows that they are
    // reported once for the run, not once per unit.
    const QString text = QString(QChar(0xE000)) + QStringLiteral("ab") + QChar(0x4E2D)
            + QChar(0xE001) + QStringLiteral("cd");
    QJsonArray findings;
    QSet<QString> families;
    ::checkText(text, QFont(), QString(), findings, families);
    // An empty widget name leaves the finding as ": missing glyph". The two families are the
    // default font's and the fixture's.
    QCOMPARE(strings(findings), QStringList{ QStringLiteral(": missing glyph") });
    QCOMPARE(families.size(), 2);
    QVERIFY(families.contains(QRawFont::fromFont(QFont()).familyName()));
}

QTEST_MAIN(TestTextChecks)
#include "tst_textchecks.moc"
