#include "textchecks.h"

#include <QFont>
#include <QGlyphRun>
#include <QJsonArray>
#include <QRawFont>
#include <QTextLayout>

namespace {
constexpr int excerptLength = 60;
// Wide enough that no text of the window wraps: one line per paragraph.
constexpr qreal lineWidthPx = 10000;
constexpr ushort replacementCharacter = 0xFFFD;

bool inRange(ushort c, ushort first, ushort last)
{
    return c >= first && c <= last;
}

// Windows-1252 shows the continuation bytes 0x80-0xBF as these, so a lead
// byte 0xC3 may be followed by any of them.
bool isShownContinuationByte(ushort c)
{
    return inRange(c, 0x0080, 0x00BF) || inRange(c, 0x00E0, 0x00FF) || inRange(c, 0x0152, 0x0192)
            || inRange(c, 0x2018, 0x203A);
}
} // namespace

void checkText(const QString &text, const QFont &font, const QString &objectName,
               QJsonArray &findings, QSet<QString> &families)
{
    if (text.trimmed().isEmpty()) {
        return;
    }
    if (text.contains(QChar(replacementCharacter))) {
        findings.append(objectName + QStringLiteral(": replacement character"));
    }
    if (looksMojibake(text)) {
        findings.append(objectName + QStringLiteral(": mojibake encoding (")
                        + text.left(excerptLength) + QLatin1Char(')'));
    }

    QTextLayout layout(text, font);
    layout.beginLayout();
    forever {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(lineWidthPx);
    }
    layout.endLayout();

    // Each run is drawn with one font, possibly a fallback the toolkit chose;
    // glyph 0 is the font's "missing" box.
    const QList<QGlyphRun> runs = layout.glyphRuns(0, text.length());
    for (const QGlyphRun &run : runs) {
        families.insert(run.rawFont().familyName());
        if (run.glyphIndexes().contains(0)) {
            findings.append(objectName + QStringLiteral(": missing glyph"));
        }
    }
}

bool looksMojibake(const QString &text)
{
    const int length = text.length();
    for (int i = 0; i < length; ++i) {
        const ushort c = text.at(i).unicode();
        if (c == replacementCharacter || inRange(c, 0x0080, 0x009F) || c == 0x00C4 || c == 0x00C6) {
            return true;
        }
        if (i + 1 >= length) {
            continue;
        }
        const ushort next = text.at(i + 1).unicode();
        // Lead byte 0xE1 before 0xBA or 0xBB: the Vietnamese letters U+1EA0-U+1EFF.
        if (c == 0x00E1 && (next == 0x00BA || next == 0x00BB)) {
            return true;
        }
        if (c == 0x00C2 && inRange(next, 0x00A0, 0x00BF)) {
            return true;
        }
        // 0xE2 0x80: general punctuation, whose 0x80 Windows-1252 shows as the euro sign.
        if (c == 0x00E2 && next == 0x20AC) {
            return true;
        }
        if (c == 0x00C3 && isShownContinuationByte(next)) {
            return true;
        }
        // A byte order mark read as three characters, wherever it ended up.
        if (c == 0x00EF && next == 0x00BB && i + 2 < length && text.at(i + 2).unicode() == 0x00BF) {
            return true;
        }
    }
    return false;
}
