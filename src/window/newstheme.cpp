/*
 * Gives the news view its look: applyNewsTheme clears the view's own background and installs a
 * user style sheet built from two colours and passed as a base64 data URL. darkNewsHtml and
 * lightNewsHtml each put a fixed style and body into the one page frame that newsPage builds. The
 * sheet's !important rules outrank the page's own style element, so whichever page is loaded, its
 * background turns transparent and its text takes textColour.
 */
#include "newstheme.h"

#include <QBrush>
#include <QByteArray>
#include <QPalette>
#include <QUrl>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

namespace {

// Used for body text, links and the small and .date captions.
constexpr char textColour[] = "#402319";
// Used only for the border colours of links and list items.
constexpr char mutedColour[] = "#b79876";

// Both pages share one frame: a single line, the charset declared so the
// Vietnamese titles survive any default encoding, and one style element.
QString newsPage(const QString &style, const QString &body)
{
    // The pieces are joined as they are, with nothing escaped, so style must be valid CSS and body
    // valid HTML.
    return QStringLiteral("<html><head><meta charset='utf-8'><style>") + style
            + QStringLiteral("</style></head><body>") + body + QStringLiteral("</body></html>");
}

} // namespace

void applyNewsTheme(QWebView *view)
{
    // The page would otherwise fill itself with the palette's Base colour
    // and hide the window's art behind the news list.
    QPalette palette = view->page()->palette();
    // All colour groups are set, so the background stays transparent whether the window is active,
    // inactive or disabled.
    palette.setBrush(QPalette::All, QPalette::Base, QBrush(Qt::transparent));
    view->page()->setPalette(palette);
    // With the attribute off, the view does not claim to paint every pixel, so what lies behind it
    // is drawn first and shows through.
    view->setAttribute(Qt::WA_OpaquePaintEvent, false);

    // User-sheet rules marked !important beat the page's own rules. For example, the dark page's
    // body background #101a1b still ends up transparent.
    const QByteArray sheet = QByteArrayLiteral("html,body{background:transparent!important;color:")
            + textColour
            + QByteArrayLiteral("!important;font:14px Georgia!important;} "
                                "a{background:transparent!important;color:")
            + textColour + QByteArrayLiteral("!important;border-color:") + mutedColour
            + QByteArrayLiteral("!important;} a:hover{background:rgba(166,105,62,.18)!important;} "
                                "small,.date{color:")
            + textColour + QByteArrayLiteral("!important;} li{border-color:") + mutedColour
            + QByteArrayLiteral("!important;}");
    // A data URL carries the sheet inside the settings, so no file has to exist.
    view->settings()->setUserStyleSheetUrl(QUrl::fromEncoded(
            QByteArrayLiteral("data:text/css;base64,") + sheet.toBase64(), QUrl::TolerantMode));
}

// Four dated links and a footer line. The links use demo: addresses, not web addresses.
QString darkNewsHtml()
{
    return newsPage(
            QStringLiteral("body{margin:0;background:#101a1b;color:#ead9b8;font:12px Tahoma;}"
                           "a{display:block;padding:9px 8px;color:#e4d5b5;"
                           "text-decoration:none;border-bottom:1px solid #38433c;}"
                           "a:hover{background:#36483e;color:#fff0c0;}"
                           "small{float:right;color:#9ca99d;font-size:10px;}"
                           "b{color:#d5b879;margin-right:6px;}"
                           "p{margin:7px 8px;color:#8c9c91;font-size:10px;}"),
            QStringLiteral("<a href='demo:news1'><small>08/11</small><b>◆</b>"
                           "Khai mở tính năng Liên Đấu</a>"
                           "<a href='demo:news2'><small>08/11</small><b>◆</b>"
                           "Lịch Công Thành Chiến tuần này</a>"
                           "<a href='demo:news3'><small>07/11</small><b>◆</b>"
                           "Quà tặng tân thủ · Giftcode</a>"
                           "<a href='demo:news4'><small>06/11</small><b>◆</b>"
                           "Hướng dẫn tải và cài đặt</a>"
                           "<p>DEMO GIAO DIỆN · Không kết nối máy chủ</p>"));
}

// Three links, each with a caption that display:block puts on its own line under the title. The
// text and border colours repeat textColour and mutedColour as literals.
QString lightNewsHtml()
{
    return newsPage(QStringLiteral("body{margin:0;background:transparent;color:#402319;"
                                   "font:14px Georgia}"
                                   "a{display:block;color:#402319;text-decoration:none;"
                                   "padding:12px 4px;border-bottom:1px solid #b79876}"
                                   "small{display:block;margin-top:4px;font:11px Tahoma;"
                                   "color:#83552d}"),
                    QStringLiteral("<a href='demo:news1'>Khai mở giang hồ Brasmere"
                                   "<small>Tin tức máy chủ</small></a>"
                                   "<a href='demo:news2'>Cập nhật tính năng mới"
                                   "<small>Hành trình kiếm hiệp</small></a>"
                                   "<a href='demo:news3'>Sự kiện quà tặng tân thủ"
                                   "<small>Cùng bằng hữu tái xuất</small></a>"));
}
