#pragma once

class QJsonObject;
class QString;

// Writes report as indented JSON to path, replacing any file there. False when
// the file cannot be opened or the report did not reach it whole.
bool writeReviewReport(const QString &path, const QJsonObject &report);
