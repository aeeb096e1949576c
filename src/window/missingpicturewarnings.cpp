#include "missingpicturewarnings.h"

#include <QString>
#include <QtGlobal>

namespace {
QtMessageHandler previousHandler = nullptr;

bool isMissingPictureWarning(QtMsgType type, const QString &message)
{
    const QLatin1String prefix("Could not create pixmap from :");
    if (type != QtWarningMsg || !message.startsWith(prefix)) {
        return false;
    }
    // The toolkit prints the path with the platform's separators: backslashes on Windows.
    QString path = message.mid(prefix.size());
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.startsWith(QLatin1String("/data/Res/UI_GALVERINSHORE_NET/"));
}

void dropMissingPictureWarnings(QtMsgType type, const QMessageLogContext &context,
                                const QString &message)
{
    if (!isMissingPictureWarning(type, message)) {
        previousHandler(type, context, message);
    }
}
} // namespace

void silenceMissingPictureWarnings()
{
    // Installed again, the filter would become its own successor and pass
    // the next message on to itself forever.
    if (previousHandler) {
        return;
    }
    previousHandler = qInstallMessageHandler(dropMissingPictureWarnings);
}
