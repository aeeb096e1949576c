#include "support/launcherfixture.h"
#include "support/timeouts.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QToolTip>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

// A user's click on a news link, sent through the X server: the link is not
// followed, neither in the view nor anywhere else; only the demo tip shows.
class TestNewsClick : public QObject
{
    Q_OBJECT

private slots:
    void clickOnLinkShowsTipOnly();
};

void TestNewsClick::clickOnLinkShowsTipOnly()
{
    Launcher launcher;
    QVERIFY(launcher.showAt(QPoint(100, 80)));
    launcher.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&launcher.window, stateTimeoutMs));

    QWebView *view = launcher.form.webView;
    const QWebElement link = view->page()->mainFrame()->findFirstElement(QStringLiteral("a[href]"));
    QVERIFY2(!link.isNull(), "the news page has no link");
    const QRect visiblePart = link.geometry().intersected(view->rect());
    QVERIFY(!visiblePart.isEmpty());
    const QPoint target = view->mapToGlobal(visiblePart.center());
    const QUrl urlBefore = view->url();
    const QString pageBefore = view->page()->mainFrame()->toHtml();
    QSignalSpy loads(view, &QWebView::loadStarted);
    QSignalSpy links(view, &QWebView::linkClicked);

    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               { QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                 QString::number(target.x()), QString::number(target.y()),
                                 QStringLiteral("click"), QStringLiteral("1") }),
             0);

    QTRY_COMPARE_WITH_TIMEOUT(links.count(), 1, stateTimeoutMs);
    QCOMPARE(links.first().first().toUrl().toString(), link.attribute(QStringLiteral("href")));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), stateTimeoutMs);
    QCOMPARE(QToolTip::text(), QStringLiteral("Tin tức minh họa — không mở trình duyệt bên ngoài"));
    // Proving that nothing loads has no signal to wait for: a load that the
    // link started would have begun by now.
    QTest::qWait(300);
    QCOMPARE(loads.count(), 0);
    QCOMPARE(view->url(), urlBefore);
    QCOMPARE(view->page()->mainFrame()->toHtml(), pageBefore);
}

int main(int argc, char *argv[])
{
    // The click must travel through a real window system, not the offscreen one.
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The program leaves the OpenGL integration out; so does its launcher here.
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    TestNewsClick test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_newsclick.moc"
