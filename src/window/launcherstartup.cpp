#include "launcherstartup.h"

#include "background.h"
#include "demobehaviour.h"
#include "newstheme.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMainWindow>
#include <QMap>
#include <QUrl>
#include <QWebSettings>
#include <QWebView>

void buildLauncher(QMainWindow *window, UpdaterForm *form)
{
    form->setupUi(window);

    // The demonstration wiring replaces the title and every button's sheet;
    // the form's own look is what the launcher shows, so remember it here.
    const QString savedTitle = window->windowTitle();
    QMap<QWidget *, QString> savedStyleSheets;
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>(QString());
    for (QAbstractButton *button : buttons) {
        savedStyleSheets.insert(button, button->styleSheet());
    }

    applyDemoBehaviour(window, form, QStringLiteral("#efbd65"));

    for (auto it = savedStyleSheets.cbegin(); it != savedStyleSheets.cend(); ++it) {
        it.key()->setStyleSheet(it.value());
    }

    applyNewsTheme(form->webView);
    // The bundled sheet replaces the one the theme just installed.
    form->webView->settings()->setUserStyleSheetUrl(
            QUrl(QStringLiteral("qrc:/brasmere/news.css"), QUrl::TolerantMode));
    form->webView->setHtml(lightNewsHtml(), QUrl());

    setupBackground(form->centralWidget);
    form->rbtnResolution1024->setChecked(true);
    window->setWindowTitle(savedTitle);
    window->setWindowIcon(QIcon(QStringLiteral(":/theme/icon.png")));
}
