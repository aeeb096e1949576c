#pragma once

#include <QMainWindow>
#include <QPoint>

// The frameless launcher window. With no title bar it is moved by dragging its
// background; one application-wide event filter does that, so no widget of the
// form needs mouse handlers of its own.
class DemoWindow : public QMainWindow
{
public:
    DemoWindow();
    ~DemoWindow() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_dragging = false;
    QPoint m_dragOffset; // press position minus the frame's top-left corner
};
