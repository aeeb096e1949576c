#include "demowindow.h"

#include "review/startreview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWebView>

namespace {

// The name test also catches a view whose meta-object comes from another copy
// of the WebKit library than the one this program was linked against.
bool isWebView(const QObject *object)
{
    return qobject_cast<const QWebView *>(object) || object->inherits("QWebView");
}

// Buttons and the news view keep their presses; every other widget of the
// window is a handle. The view is built from inner widgets of its own, and a
// press on any of them selects text or follows a link.
bool isDragHandle(const QObject *pressed, const QObject *window)
{
    if (qobject_cast<const QAbstractButton *>(pressed) || isWebView(pressed)) {
        return false;
    }
    for (const QObject *ancestor = pressed->parent(); ancestor && ancestor != window;
         ancestor = ancestor->parent()) {
        if (isWebView(ancestor)) {
            return false;
        }
    }
    return true;
}

} // namespace

DemoWindow::DemoWindow()
    : QMainWindow(nullptr)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    qApp->installEventFilter(this);
    startReview(this);
}

DemoWindow::~DemoWindow()
{
    qApp->removeEventFilter(this);
}

bool DemoWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees every object of the process; only this window's widgets
    // drag it, never the settings dialog or a tooltip.
    const auto *widget = qobject_cast<const QWidget *>(watched);
    if (!widget || widget->window() != this) {
        return false;
    }

    // A release ends the drag wherever it lands and is never consumed: the
    // widget under it still gets it.
    if (event->type() == QEvent::MouseButtonRelease) {
        m_dragging = false;
    }

    if (event->type() == QEvent::MouseMove && m_dragging) {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            move(mouse->globalPos() - m_dragOffset);
            return true;
        }
        // The release happened where this window could not see it.
        m_dragging = false;
    }

    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && isDragHandle(watched, this)) {
            m_dragging = true;
            m_dragOffset = mouse->globalPos() - frameGeometry().topLeft();
            return true;
        }
    }

    return QMainWindow::eventFilter(watched, event);
}
