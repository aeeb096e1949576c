#include "newstheme.h"

#include <QWebView>

void applyNewsTheme(QWebView *view)
{
    Q_UNUSED(view)
}

QString darkNewsHtml()
{
    return QString();
}

QString lightNewsHtml()
{
    return QString();
}
