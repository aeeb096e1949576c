#include "demobehaviour.h"

#include "newstheme.h"
#include "settingsdialog.h"
#include "simulation.h"
#include "tooltips.h"

#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

namespace {
QString demoStartSheet()
{
    return QStringLiteral(
            "QPushButton{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #f5d88e,stop:.48 "
            "#d7a74f,stop:1 #9e6c25);color:#24180d;border:1px solid #f1d393;font:bold 16px "
            "Tahoma;padding:2px;} QPushButton:hover{background:#ffe6a3;border:2px solid #fff0c0;} "
            "QPushButton:pressed{background:#aa7432;padding-top:5px;} "
            "QPushButton:disabled{background:#635641;color:#a69a80;}");
}

// %1 is the text colour, %2 the hover border.
QString demoButtonSheet()
{
    return QStringLiteral(
            "QPushButton{background:#182323;color:%1;border:1px solid #9e8252;font:bold 11px "
            "Tahoma;} QPushButton:hover{background:#465044;border:1px solid %2;color:white;} "
            "QPushButton:pressed{background:#0b1417;padding-top:3px;}");
}

// %1 fills the selected indicator.
QString demoRadioSheet()
{
    return QStringLiteral(
            "QRadioButton{color:#e0d4b8;background:transparent;font:10px Tahoma;spacing:5px;} "
            "QRadioButton::indicator{width:11px;height:11px;border:1px solid "
            "#a88b52;border-radius:6px;background:#142020;} "
            "QRadioButton::indicator:checked{background:%1;} QRadioButton:hover{color:white;}");
}

void styleButtons(QMainWindow *window, UpdaterForm *form, const QString &accent)
{
    const QList<QPushButton *> pushButtons = window->findChildren<QPushButton *>(QString());
    for (QPushButton *button : pushButtons) {
        // The two hidden leftovers keep the form's look and get no tooltip.
        if (button == form->lblCurrentProcess || button == form->lblTotalProcess) {
            continue;
        }
        button->setCursor(Qt::PointingHandCursor);
        if (button == form->btnStartGame) {
            button->setStyleSheet(demoStartSheet());
        } else {
            // One substitution for both, so nothing inside the first colour is
            // taken for a place holder of the second.
            button->setStyleSheet(demoButtonSheet().arg(QStringLiteral("#f4dfb3"), accent));
        }
        button->setToolTip(QStringLiteral("Nhấn để trải nghiệm mô phỏng giao diện"));
    }
    const QList<QRadioButton *> radioButtons = window->findChildren<QRadioButton *>(QString());
    for (QRadioButton *button : radioButtons) {
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(demoRadioSheet().arg(accent));
    }
}

void setUpNewsView(QWebView *view)
{
    view->setHtml(darkNewsHtml(), QUrl());
    // The news is illustrative: a link click reaches the program, never the network.
    view->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    QWebFrame *frame = view->page()->mainFrame();
    frame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    frame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
}

template <typename Sender, typename Signal>
void connectHandler(Sender *sender, Signal signal, const std::function<void()> &handler)
{
    QObject::connect(sender, signal, sender, handler, Qt::DirectConnection);
}
} // namespace

void applyDemoBehaviour(QMainWindow *window, UpdaterForm *form, const QString &accent)
{
    window->setWindowTitle(QStringLiteral("AutoUpdate - Interactive Design Demo"));
    styleButtons(window, form, accent);
    setUpNewsView(form->webView);

    auto *progressTimer = new QTimer(window);
    // The review mode finds the timer by this property to freeze the display.
    progressTimer->setProperty("quorinDemoProgress", true);
    // Shared by the tick and the restart; the timer's end is the counter's end.
    auto *tickCounter = new int(0);
    connectHandler(progressTimer, &QObject::destroyed, releaseTickCounter(tickCounter));
    const std::function<void()> tick = updateSimulationTick(form, tickCounter);
    connectHandler(progressTimer, &QTimer::timeout, tick);
    progressTimer->start(simulationTickIntervalMs);
    // The window is first shown with the first step, not with empty status lines.
    tick();

    const TipRoutine tip = showTip(window);
    QObject::connect(form->btnExit, &QPushButton::clicked, window, &QWidget::close);
    QObject::connect(form->btnHide, &QPushButton::clicked, window, &QWidget::showMinimized);
    connectHandler(form->btnStartStop, &QPushButton::clicked,
                   restartSimulation(tickCounter, progressTimer, tick));
    connectHandler(form->btnStartGame, &QPushButton::clicked,
                   enterGameDemo(form, progressTimer, tip));
    connectHandler(form->btnBatAuto, &QPushButton::clicked, showAutoTrainTip(form, tip));
    connectHandler(form->btnOpenAutoPK, &QPushButton::clicked, showAutoPkTip(form, tip));
    connectHandler(form->btnOpenConfigDlg, &QPushButton::clicked, showSettingsDialog(window));
    connectHandler(form->webView, &QWebView::linkClicked, showNewsLinkTip(form, tip));
}
