#include "reviewreport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

bool writeReviewReport(const QString &path, const QJsonObject &report)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // A report cut short would read as a different verdict, or none: the
    // buffered bytes only count once flushed and closed.
    const QByteArray bytes = QJsonDocument(report).toJson(QJsonDocument::Indented);
    bool complete = file.write(bytes) == bytes.size();
    complete = file.flush() && complete;
    file.close();
    return complete && file.error() == QFileDevice::NoError;
}
