#include "missingpicturewarnings.h"

#include <QString>
#include <QtGlobal>

namespace {
QtMessageHandler previousHandler = nullptr;

void dropMissingPictureWarnings(QtMsgType type, const QMessageLogContext &context,
                                const QString &message)
{
    if (type == QtWarningMsg
        && message.startsWith(
                QLatin1String("Could not create pixmap from :/data/Res/UI_GALVERINSHORE_NET/"))) {
        return;
    }
    previousHandler(type, context, message);
}
} // namespace

void silenceMissingPictureWarnings()
{
    previousHandler = qInstallMessageHandler(dropMissingPictureWarnings);
}
