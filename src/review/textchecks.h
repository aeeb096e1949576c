#pragma once

#include <QSet>
#include <QString>

class QFont;
class QJsonArray;

// Checks one widget text as the review sees it: replacement characters, signs
// of UTF-8 read as a single-byte code page, and glyphs no font could draw.
// Findings name the widget; the families the layout fell back to are recorded.
void checkText(const QString &text, const QFont &font, const QString &objectName,
               QJsonArray &findings, QSet<QString> &families);

// True when text carries bytes of UTF-8 shown as Latin-1 or Windows-1252
// characters, the way a Vietnamese text looks after a wrong decoding.
bool looksMojibake(const QString &text);
