/*
 * Shows short tooltips above widgets. showTip binds the window that owns the tips, and each
 * handler holds a copy of that routine and calls it with its own anchor widget and fixed text. So
 * a handler never needs to know where the tip goes or how long it stays.
 */
#include "tooltips.h"

#include <QPoint>
#include <QPushButton>
#include <QToolTip>
#include <QWebView>
#include <QWidget>

namespace {
constexpr int tipLiftPx = 12;
constexpr int tipDisplayMs = 2500;
} // namespace

QPoint tipPoint(const QWidget *anchor)
{
    // Local y = 0 is the anchor's top edge, so y = -12 lies above it. A 200 px wide button at
    // global (100, 50) gives (200, 38).
    return anchor->mapToGlobal(QPoint(anchor->width() / 2, -tipLiftPx));
}

TipRoutine showTip(QWidget *window)
{
    return [window](QWidget *anchor, const QString &text) {
        QToolTip::showText(tipPoint(anchor), text, window, window->rect(), tipDisplayMs);
    };
}

std::function<void()> showAutoPkTip(UpdaterForm *form, const TipRoutine &tip)
{
    // Both form and tip are captured when the handler is made; the button is looked up in the form
    // each time it fires.
    return [form, tip] { tip(form->btnOpenAutoPK, QStringLiteral("DEMO · Auto PK đã sẵn sàng")); };
}

std::function<void()> showAutoTrainTip(UpdaterForm *form, const TipRoutine &tip)
{
    return [form, tip] {
        tip(form->btnBatAuto, QStringLiteral("DEMO · Auto luyện công đã sẵn sàng"));
    };
}

std::function<void()> showNewsLinkTip(UpdaterForm *form, const TipRoutine &tip)
{
    return [form, tip] {
        tip(form->webView, QStringLiteral("Tin tức minh họa — không mở trình duyệt bên ngoài"));
    };
}
