/*
 * Turns a review report into indented JSON and saves it through writeWholeFile.
 */
#include "reviewreport.h"

#include "outputfile.h"

#include <QJsonDocument>
#include <QJsonObject>

bool writeReviewReport(const QString &path, const QJsonObject &report)
{
    return writeWholeFile(path, QJsonDocument(report).toJson(QJsonDocument::Indented));
}
