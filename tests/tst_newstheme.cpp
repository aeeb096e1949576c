/*
 * Tests the news pages and the theme the launcher puts on its web view. Each page builder's HTML
 * is loaded into a real QWebView, then checked against a pinned length, its one head style sheet
 * and its links, subtitles and trailing paragraphs, row by row. A second check on the light page
 * reads its plain text to confirm the order of entries. The theme checks decode the user style
 * sheet that applyNewsTheme installs as a base64 data URL, and confirm that the view and its page
 * palette are left transparent.
 */
#include "support/timeouts.h"
#include "window/newstheme.h"

#include <QPalette>
#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>
#include <QtTest>

namespace {

// Gathers each element's plain text in document order, so a whole collection can be compared with
// one list in a single QCOMPARE.
QStringList texts(const QWebElementCollection &elements)
{
    QStringList result;
    for (const QWebElement &element : elements) {
        result << element.toPlainText();
    }
    return result;
}

} // namespace

class TestNewsTheme : public QObject
{
    Q_OBJECT

private slots:
    void pages_data();
    void pages();
    void lightPageText();
    void themeStyleSheet();
    void themeTransparency();
};

// Each row gives a page with everything in it: its exact length, its exact style text, and
// per-link lists where index i matches the i-th direct link of the body. The dark page has four
// links and one footer paragraph.
void TestNewsTheme::pages_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QStringList>("hrefs");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("smalls");
    QTest::addColumn<QStringList>("paragraphs");

    QTest::newRow("dark")
            << darkNewsHtml() << 776
            << QStringLiteral("body{margin:0;background:#101a1b;color:#ead9b8;font:12px "
                              "Tahoma;}a{display:block;padding:9px 8px;color:#e4d5b5;text-"
                              "decoration:none;border-bottom:1px solid #38433c;}a:hover{"
                              "background:#36483e;color:#fff0c0;}small{float:right;color:#"
                              "9ca99d;font-size:10px;}b{color:#d5b879;margin-right:6px;}p{"
                              "margin:7px 8px;color:#8c9c91;font-size:10px;}")
            << QStringList{ QStringLiteral("demo:news1"), QStringLiteral("demo:news2"),
                            QStringLiteral("demo:news3"), QStringLiteral("demo:news4") }
            << QStringList{ QStringLiteral("Khai mở tính năng Liên Đấu"),
                            QStringLiteral("Lịch Công Thành Chiến tuần này"),
                            QStringLiteral("Quà tặng tân thủ · Giftcode"),
                            QStringLiteral("Hướng dẫn tải và cài đặt") }
            << QStringList{ QStringLiteral("08/11"), QStringLiteral("08/11"),
                            QStringLiteral("07/11"), QStringLiteral("06/11") }
            << QStringList{ QStringLiteral("DEMO GIAO DIỆN · Không kết nối máy chủ") };
    // The page on screen: three entries and no footer.
    QTest::newRow("light")
            << lightNewsHtml() << 559
            << QStringLiteral("body{margin:0;background:transparent;color:#402319;font:"
                              "14px Georgia}a{display:block;color:#402319;text-decoration:"
                              "none;padding:12px 4px;border-bottom:1px solid #b79876}small{"
                              "display:block;margin-top:4px;font:11px Tahoma;color:#83552d}")
            << QStringList{ QStringLiteral("demo:news1"), QStringLiteral("demo:news2"),
                            QStringLiteral("demo:news3") }
            << QStringList{ QStringLiteral("Khai mở giang hồ Brasmere"),
                            QStringLiteral("Cập nhật tính năng mới"),
                            QStringLiteral("Sự kiện quà tặng tân thủ") }
            << QStringList{ QStringLiteral("Tin tức máy chủ"),
                            QStringLiteral("Hành trình kiếm hiệp"),
                            QStringLiteral("Cùng bằng hữu tái xuất") }
            << QStringList();
}

void TestNewsTheme::pages()
{
    QFETCH(QString, html);
    QFETCH(int, length);
    QFETCH(QString, style);
    QFETCH(QStringList, hrefs);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, smalls);
    QFETCH(QStringList, paragraphs);

    // The length is pinned, so any edit to a page builder, however small, fails here until the row
    // is updated along with it.
    QCOMPARE(html.length(), length);
    // The page must be one single line.
    QVERIFY(!html.contains(QLatin1Char('\n')));

    QWebView view;
    QSignalSpy loaded(&view, &QWebView::loadFinished);
    view.setHtml(html, QUrl());
    // setHtml loads asynchronously, so the document is only read after loadFinished has been
    // emitted once.
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, stateTimeoutMs);
    // The signal's first argument reports whether the load succeeded; a failed load would leave an
    // empty document to search.
    QVERIFY(loaded.first().first().toBool());
    const QWebElement document = view.page()->mainFrame()->documentElement();
    QCOMPARE(document.findFirst(QStringLiteral("head meta")).attribute(QStringLiteral("charset")),
             QStringLiteral("utf-8"));
    const QWebElementCollection styles = document.findAll(QStringLiteral("style"));
    QCOMPARE(styles.count(), 1);
    QCOMPARE(styles.at(0).parent().tagName(), QStringLiteral("HEAD"));
    QCOMPARE(styles.at(0).toInnerXml(), style);

    // Only direct children of body count, so a link nested deeper would not be paired with the
    // hrefs list.
    const QWebElementCollection links = document.findAll(QStringLiteral("body > a"));
    QCOMPARE(links.count(), hrefs.size());
    for (int i = 0; i < links.count(); ++i) {
        QCOMPARE(links.at(i).attribute(QStringLiteral("href")), hrefs.at(i));
        // Uses contains rather than equality because a link's plain text also holds its small
        // element's text.
        QVERIFY2(links.at(i).toPlainText().contains(titles.at(i)), qPrintable(titles.at(i)));
        QCOMPARE(links.at(i).findFirst(QStringLiteral("small")).toPlainText(), smalls.at(i));
    }
    // Body may hold nothing but the links and the paragraphs: the dark page gives 4 + 1 = 5
    // children and the light page 3 + 0 = 3.
    QCOMPARE(document.findAll(QStringLiteral("body > *")).count(),
             links.count() + paragraphs.size());
    QCOMPARE(texts(document.findAll(QStringLiteral("body > p"))), paragraphs);
}

void TestNewsTheme::lightPageText()
{
    QWebView view;
    QSignalSpy loaded(&view, &QWebView::loadFinished);
    view.setHtml(lightNewsHtml(), QUrl());
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, stateTimeoutMs);
    const QString text = view.page()->mainFrame()->toPlainText();
    QVERIFY(text.length() > 14);
    // Each title followed by its subtitle, entry after entry.
    const QStringList order{
        QStringLiteral("Khai mở giang hồ Brasmere"), QStringLiteral("Tin tức máy chủ"),
        QStringLiteral("Cập nhật tính năng mới"),    QStringLiteral("Hành trình kiếm hiệp"),
        QStringLiteral("Sự kiện quà tặng tân thủ"),  QStringLiteral("Cùng bằng hữu tái xuất")
    };
    // Each search starts just past the previous match, so every part must come after the one
    // before it; a subtitle placed ahead of its title makes indexOf return -1.
    int from = 0;
    for (const QString &part : order) {
        const int at = text.indexOf(part, from);
        QVERIFY2(at >= 0, qPrintable(part));
        from = at + part.length();
    }
}

void TestNewsTheme::themeStyleSheet()
{
    QWebView view;
    applyNewsTheme(&view);

    // The sheet arrives as an encoded data URL and is decoded here before it is compared.
    const QByteArray url = view.settings()->userStyleSheetUrl().toEncoded();
    const QByteArray prefix = QByteArrayLiteral("data:text/css;base64,");
    QVERIFY(url.startsWith(prefix));
    const QByteArray encoded = url.mid(prefix.size());
    // Base64 turns every 3 bytes into 4 characters: 314 bytes make 105 groups, which is 420
    // characters.
    QCOMPARE(encoded.size(), 420);
    const QByteArray sheet = QByteArray::fromBase64(encoded);
    QCOMPARE(sheet.size(), 314);
    QCOMPARE(sheet,
             QByteArrayLiteral(
                     "html,body{background:transparent!important;color:#402319!important;font:"
                     "14px Georgia!important;} a{background:transparent!important;color:#402319!"
                     "important;border-color:#b79876!important;} a:hover{background:rgba(166,105,"
                     "62,.18)!important;} small,.date{color:#402319!important;} li{border-color:#"
                     "b79876!important;}"));
}

void TestNewsTheme::themeTransparency()
{
    QWebView view;
    // The attribute is set first, so the check below proves that applyNewsTheme clears it, not
    // that it was never set.
    view.setAttribute(Qt::WA_OpaquePaintEvent, true);
    applyNewsTheme(&view);

    QVERIFY(!view.testAttribute(Qt::WA_OpaquePaintEvent));
    const QPalette palette = view.page()->palette();
    // All three colour groups are checked, so the base stays transparent whether the window is
    // active, inactive or disabled.
    for (const QPalette::ColorGroup group :
         { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        QCOMPARE(palette.brush(group, QPalette::Base), QBrush(Qt::transparent));
    }
}

// QTEST_MAIN builds the application object that these QWebView widgets need.
QTEST_MAIN(TestNewsTheme)
#include "tst_newstheme.moc"
