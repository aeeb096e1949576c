#include "support/launcherfixture.h"
#include "support/timeouts.h"
#include "window/tooltips.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

namespace {
// Away from the screen's corner, so the window's position counts in every point.
const QPoint windowPos(40, 30);

QWidget *tipLabel()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// Where the toolkit puts a tip with this text for this global point: a tip
// near the screen's edge is moved, so the point alone does not say. The tip
// lingers a moment after hideText(); wait until it is gone before the next.
QPoint referenceTipPosition(QWidget *window, const QPoint &globalPoint, const QString &text)
{
    QToolTip::showText(globalPoint, text, window, window->rect(), 2500);
    const QPoint position = tipLabel() ? tipLabel()->pos() : QPoint(-1, -1);
    QToolTip::hideText();
    return position;
}
} // namespace

class TestTooltips : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void tipPoint_data();
    void tipPoint();
    void clickShowsTip_data();
    void clickShowsTip();
    void newsLinkShowsTipOnly_data();
    void newsLinkShowsTipOnly();
};

void TestTooltips::cleanup()
{
    QToolTip::hideText();
}

void TestTooltips::tipPoint_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QPoint>("windowPoint");

    // Width 113 is odd: the point sits half a pixel left of the true middle.
    QTest::newRow("Auto PK") << QStringLiteral("btnOpenAutoPK") << QPoint(156, 513);
    QTest::newRow("Auto Train") << QStringLiteral("btnBatAuto") << QPoint(289, 513);
    QTest::newRow("start") << QStringLiteral("btnStartGame") << QPoint(481, 505);
    QTest::newRow("news") << QStringLiteral("webView") << QPoint(206, 251);
}

void TestTooltips::tipPoint()
{
    QFETCH(QString, anchor);
    QFETCH(QPoint, windowPoint);

    Launcher launcher;
    QVERIFY(launcher.showAt(windowPos));
    const QWidget *widget = launcher.window.findChild<QWidget *>(anchor);
    QVERIFY(widget);

    QCOMPARE(::tipPoint(widget), launcher.window.pos() + windowPoint);
}

void TestTooltips::clickShowsTip_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QPoint>("windowPoint");
    QTest::addColumn<QString>("text");

    QTest::newRow("Auto PK") << QStringLiteral("btnOpenAutoPK") << QPoint(156, 513)
                             << QStringLiteral("DEMO · Auto PK đã sẵn sàng");
    QTest::newRow("Auto Train") << QStringLiteral("btnBatAuto") << QPoint(289, 513)
                                << QStringLiteral("DEMO · Auto luyện công đã sẵn sàng");
    QTest::newRow("start") << QStringLiteral("btnStartGame") << QPoint(481, 505)
                           << QStringLiteral("Trình diễn vào game — nhấn CẬP NHẬT để chạy lại");
}

void TestTooltips::clickShowsTip()
{
    QFETCH(QString, button);
    QFETCH(QPoint, windowPoint);
    QFETCH(QString, text);

    Launcher launcher;
    QVERIFY(launcher.showAt(windowPos));
    auto *widget = launcher.window.findChild<QPushButton *>(button);
    QVERIFY(widget);
    const QPoint expected =
            referenceTipPosition(&launcher.window, launcher.window.pos() + windowPoint, text);
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), stateTimeoutMs);

    QTest::mouseClick(widget, Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), stateTimeoutMs);
    QCOMPARE(QToolTip::text(), text);
    QVERIFY(tipLabel());
    QCOMPARE(tipLabel()->pos(), expected);
}

void TestTooltips::newsLinkShowsTipOnly_data()
{
    QTest::addColumn<QUrl>("url");

    QTest::newRow("news item") << QUrl(QStringLiteral("demo:news-1"));
    QTest::newRow("web page") << QUrl(QStringLiteral("https://example.com/patch-notes"));
    QTest::newRow("local file") << QUrl(QStringLiteral("file:///etc/hostname"));
    QTest::newRow("empty") << QUrl();
}

void TestTooltips::newsLinkShowsTipOnly()
{
    QFETCH(QUrl, url);

    Launcher launcher;
    QVERIFY(launcher.showAt(windowPos));
    QWebView *view = launcher.form.webView;
    const QUrl urlBefore = view->url();
    const QString pageBefore = view->page()->mainFrame()->toHtml();
    QSignalSpy loads(view, &QWebView::loadStarted);
    const QString text = QStringLiteral("Tin tức minh họa — không mở trình duyệt bên ngoài");
    const QPoint expected =
            referenceTipPosition(&launcher.window, launcher.window.pos() + QPoint(206, 251), text);
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), stateTimeoutMs);

    emit view->linkClicked(url);

    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), text);
    QCOMPARE(tipLabel()->pos(), expected);
    // Proving that nothing loads has no signal to wait for: a load that the
    // link started would have begun by now.
    QTest::qWait(100);
    QCOMPARE(loads.count(), 0);
    QCOMPARE(view->url(), urlBefore);
    QCOMPARE(view->page()->mainFrame()->toHtml(), pageBefore);
}

QTEST_MAIN(TestTooltips)
#include "tst_tooltips.moc"
