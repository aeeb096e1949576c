#include "verificationchecks.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

namespace {

constexpr int minimumFrameChanges = 3; // the clip plays on, not just shows its first frame or two

void sendMouse(QWidget *window, QEvent::Type type, const QPoint &localPos, const QPoint &screenPos,
               Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(localPos), QPointF(screenPos), button, buttons, Qt::NoModifier);
    // Straight to the window object and synchronous: the drag filter sees it
    // as it sees a real press on the window's background.
    QCoreApplication::sendEvent(window, &event);
}

} // namespace

bool actionButtonsOrdered(const QWidget *window)
{
    const QStringList names = {
        QStringLiteral("btnOpenAutoPK"), QStringLiteral("btnBatAuto"),
        QStringLiteral("btnStartGame"),  QStringLiteral("btnOpenConfigDlg"),
        QStringLiteral("btnStartStop"),
    };
    bool ordered = true;
    int previousRight = -1; // so the first button may stand at x 0 but not further left
    for (const QString &name : names) {
        const auto *button = window->findChild<QPushButton *>(name);
        if (!button) {
            ordered = false;
            continue;
        }
        if (!button->isVisible() || button->text().isEmpty() || button->x() <= previousRight) {
            ordered = false;
        }
        previousRight = button->geometry().right();
    }
    return ordered;
}

bool resolutionControlsSwitch(const QWidget *window)
{
    auto *large = window->findChild<QRadioButton *>(QStringLiteral("rbtnResolution1024"));
    auto *small = window->findChild<QRadioButton *>(QStringLiteral("rbtnResolution800"));
    if (!large || !small || !large->isVisible() || !small->isVisible()) {
        return false;
    }
    // Selecting the large one first makes the outcome independent of the
    // state the run found.
    large->click();
    small->click();
    const bool switched = small->isChecked() && !large->isChecked();
    // Leave the window as start-up left it.
    large->click();
    return switched;
}

bool windowFollowsDrag(QWidget *window)
{
    const QPoint grip(360, 70);
    const QPoint travel(22, 16);
    const QPoint start = window->pos();

    sendMouse(window, QEvent::MouseButtonPress, grip, window->mapToGlobal(grip), Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(window, QEvent::MouseMove, grip + travel, window->mapToGlobal(grip) + travel,
              Qt::NoButton, Qt::LeftButton);
    const bool followed = window->pos() == start + travel;
    // Mapped after the move, so the release lands where the pointer ended.
    sendMouse(window, QEvent::MouseButtonRelease, grip, window->mapToGlobal(grip), Qt::LeftButton,
              Qt::NoButton);

    window->move(start);
    return followed;
}

bool verificationPassed(const QJsonObject &report, int frameChanges)
{
    const QStringList requiredTrue = {
        QStringLiteral("movie_valid"),         QStringLiteral("five_buttons_ordered"),
        QStringLiteral("resolution_controls"), QStringLiteral("icon_valid"),
        QStringLiteral("window_drag"),         QStringLiteral("snapshot_saved"),
    };
    for (const QString &key : requiredTrue) {
        if (!report.value(key).toBool()) {
            return false;
        }
    }
    return frameChanges >= minimumFrameChanges;
}
