#pragma once

#include <QString>

class QWebView;

// Lets the window's art show through the news view and installs the news theme.
void applyNewsTheme(QWebView *view);

// The built-in news pages: the dark one the demonstration wiring loads, and
// the light one the launcher shows.
QString darkNewsHtml();
QString lightNewsHtml();
