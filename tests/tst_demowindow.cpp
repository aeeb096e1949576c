#include "support/timeouts.h"
#include "window/demowindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWebView>
#include <QtTest>

namespace {

const QPoint framePos(100, 100);
const QPoint pressPos(500, 300); // global, so the drag offset is (400, 200)
const QPoint pressInWindow = pressPos - framePos;
const QPoint movedPos(522, 316);
const QPoint draggedFramePos(122, 116);

// Notes the mouse events that get past the application's filters to a widget.
class MouseLog : public QObject
{
public:
    explicit MouseLog(QObject *parent)
        : QObject(parent)
    {
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (dynamic_cast<QMouseEvent *>(event)) {
            m_types.append(event->type());
        }
        return false;
    }
    bool received(QEvent::Type type) const { return m_types.contains(type); }

private:
    QVector<QEvent::Type> m_types;
};

// The launcher's kinds of widgets on a DemoWindow, with a second top-level
// window beside it, every widget logging the mouse events it receives.
class DragFixture
{
public:
    DragFixture()
    {
        auto *central = new QWidget(&m_window);
        m_window.setCentralWidget(central);
        m_window.resize(600, 400);
        add(QStringLiteral("window"), &m_window);
        // Every child stands under the press position, so a button or the view
        // really is hit and never passes the press on to its parent.
        add(QStringLiteral("central widget"), central);
        addUnderPress(QStringLiteral("label"), new QLabel(QStringLiteral("Đang kết nối"), central));
        addUnderPress(QStringLiteral("push button"),
                      new QPushButton(QStringLiteral("Chạy Lại"), central));
        addUnderPress(QStringLiteral("radio button"),
                      new QRadioButton(QStringLiteral("Nhỏ"), central));
        auto *news = new QWebView(central);
        addUnderPress(QStringLiteral("news view"), news);
        auto *inner = new QWidget(news);
        inner->setGeometry(0, 0, 50, 20);
        add(QStringLiteral("inside the news view"), inner);
        m_otherWindow.resize(600, 400);
        add(QStringLiteral("other window"), &m_otherWindow);
        addUnderPress(QStringLiteral("label of the other window"), new QLabel(&m_otherWindow));

        m_window.move(framePos);
        m_window.show();
        m_otherWindow.move(framePos);
        m_otherWindow.show();
    }

    bool exposed()
    {
        return QTest::qWaitForWindowExposed(&m_window, stateTimeoutMs)
                && QTest::qWaitForWindowExposed(&m_otherWindow, stateTimeoutMs);
    }
    DemoWindow &window() { return m_window; }
    QWidget *widget(const QString &name) const { return m_widgets.value(name); }
    const MouseLog &log(const QString &name) const { return *m_logs.value(name); }

private:
    void addUnderPress(const QString &name, QWidget *widget)
    {
        // Near the left edge: a radio button is hit only on its indicator and text.
        widget->setGeometry(pressInWindow.x() - 10, pressInWindow.y() - 10, 200, 20);
        add(name, widget);
    }

    void add(const QString &name, QWidget *widget)
    {
        m_widgets.insert(name, widget);
        auto *log = new MouseLog(widget);
        widget->installEventFilter(log);
        m_logs.insert(name, log);
    }

    DemoWindow m_window;
    QWidget m_otherWindow;
    QMap<QString, QWidget *> m_widgets;
    QMap<QString, MouseLog *> m_logs;
};

// Sent like any other event, so the application-wide filter sees it first.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &globalPos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(target->mapFromGlobal(globalPos)), QPointF(globalPos), button,
                      buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void startDrag(DragFixture &fixture)
{
    sendMouse(fixture.widget(QStringLiteral("label")), QEvent::MouseButtonPress, pressPos,
              Qt::LeftButton, Qt::LeftButton);
}

void dragTo(QWidget *target, const QPoint &globalPos)
{
    sendMouse(target, QEvent::MouseMove, globalPos, Qt::NoButton, Qt::LeftButton);
}

} // namespace

Q_DECLARE_METATYPE(QEvent::Type)
Q_DECLARE_METATYPE(Qt::MouseButton)

class TestDemoWindow : public QObject
{
    Q_OBJECT

private slots:
    void press_data();
    void press();
    void releaseEndsDrag_data();
    void releaseEndsDrag();
    void moveWithoutLeftButtonEndsDrag_data();
    void moveWithoutLeftButtonEndsDrag();
    void otherWindowNeverMovesThisOne();
    void nonWidgetsAreIgnored();
};

void TestDemoWindow::press_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QEvent::Type>("type");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::MouseButtons>("buttons");
    QTest::addColumn<bool>("drags");

    const QEvent::Type press = QEvent::MouseButtonPress;
    const Qt::MouseButtons left(Qt::LeftButton);
    QTest::newRow("left on a label") << "label" << press << Qt::LeftButton << left << true;
    QTest::newRow("left on the central widget")
            << "central widget" << press << Qt::LeftButton << left << true;
    // What the verification run sends: synthetic events straight to the window.
    QTest::newRow("left on the window itself")
            << "window" << press << Qt::LeftButton << left << true;
    QTest::newRow("left on a push button")
            << "push button" << press << Qt::LeftButton << left << false;
    QTest::newRow("left on a radio button")
            << "radio button" << press << Qt::LeftButton << left << false;
    QTest::newRow("left on the news view")
            << "news view" << press << Qt::LeftButton << left << false;
    // The view's inner widgets select text and follow links.
    QTest::newRow("left inside the news view")
            << "inside the news view" << press << Qt::LeftButton << left << false;
    QTest::newRow("right on a label")
            << "label" << press << Qt::RightButton << Qt::MouseButtons(Qt::RightButton) << false;
    QTest::newRow("middle on a label")
            << "label" << press << Qt::MiddleButton << Qt::MouseButtons(Qt::MiddleButton) << false;
    QTest::newRow("double click on a label")
            << "label" << QEvent::MouseButtonDblClick << Qt::LeftButton << left << false;
    // Only the button that caused the press counts, not the ones already held.
    QTest::newRow("right while left held")
            << "label" << press << Qt::RightButton << (Qt::LeftButton | Qt::RightButton) << false;
}

void TestDemoWindow::press()
{
    QFETCH(QString, target);
    QFETCH(QEvent::Type, type);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::MouseButtons, buttons);
    QFETCH(bool, drags);

    DragFixture fixture;
    QVERIFY(fixture.exposed());
    QWidget *widget = fixture.widget(target);

    sendMouse(widget, type, pressPos, button, buttons);
    // A press that starts a drag is the window's alone.
    QCOMPARE(fixture.log(target).received(type), !drags);

    dragTo(widget, movedPos);
    QCOMPARE(fixture.window().frameGeometry().topLeft(), drags ? draggedFramePos : framePos);
    QCOMPARE(fixture.log(target).received(QEvent::MouseMove), !drags);
    if (drags) {
        // The offset holds for the whole drag: the grabbed point stays under the pointer.
        dragTo(widget, QPoint(430, 250));
        QCOMPARE(fixture.window().pos(), QPoint(30, 50));
    }
}

void TestDemoWindow::releaseEndsDrag_data()
{
    QTest::addColumn<QString>("target");

    QTest::newRow("on the pressed label") << "label";
    QTest::newRow("on a push button") << "push button";
    QTest::newRow("on the news view") << "news view";
    QTest::newRow("on the window itself") << "window";
}

void TestDemoWindow::releaseEndsDrag()
{
    QFETCH(QString, target);

    DragFixture fixture;
    QVERIFY(fixture.exposed());
    startDrag(fixture);
    QWidget *widget = fixture.widget(target);

    sendMouse(widget, QEvent::MouseButtonRelease, pressPos, Qt::LeftButton, Qt::NoButton);
    QVERIFY(fixture.log(target).received(QEvent::MouseButtonRelease));

    dragTo(fixture.widget(QStringLiteral("label")), movedPos);
    QCOMPARE(fixture.window().pos(), framePos);
}

void TestDemoWindow::moveWithoutLeftButtonEndsDrag_data()
{
    QTest::addColumn<Qt::MouseButtons>("buttons");

    // The release went to another application: no button is held any more.
    QTest::newRow("no button") << Qt::MouseButtons(Qt::NoButton);
    QTest::newRow("right button only") << Qt::MouseButtons(Qt::RightButton);
}

void TestDemoWindow::moveWithoutLeftButtonEndsDrag()
{
    QFETCH(Qt::MouseButtons, buttons);

    DragFixture fixture;
    QVERIFY(fixture.exposed());
    startDrag(fixture);
    const QString target = QStringLiteral("central widget");
    QWidget *widget = fixture.widget(target);
    // Without tracking Qt drops a move with no button held once the
    // application's filters have seen it.
    widget->setMouseTracking(true);

    sendMouse(widget, QEvent::MouseMove, movedPos, Qt::NoButton, buttons);
    QCOMPARE(fixture.window().pos(), framePos);
    QVERIFY(fixture.log(target).received(QEvent::MouseMove));

    // The left button held again does not bring the drag back.
    dragTo(widget, movedPos);
    QCOMPARE(fixture.window().pos(), framePos);
}

void TestDemoWindow::otherWindowNeverMovesThisOne()
{
    DragFixture fixture;
    QVERIFY(fixture.exposed());
    const QString otherLabel = QStringLiteral("label of the other window");
    QWidget *other = fixture.widget(otherLabel);

    sendMouse(other, QEvent::MouseButtonPress, pressPos, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(fixture.log(otherLabel).received(QEvent::MouseButtonPress));
    dragTo(other, movedPos);
    QCOMPARE(fixture.window().pos(), framePos);
    QCOMPARE(fixture.widget(QStringLiteral("other window"))->pos(), framePos);

    // Nor do its moves carry on a drag of this window.
    startDrag(fixture);
    dragTo(other, movedPos);
    QCOMPARE(fixture.window().pos(), framePos);
    QVERIFY(fixture.log(otherLabel).received(QEvent::MouseMove));
}

void TestDemoWindow::nonWidgetsAreIgnored()
{
    DragFixture fixture;
    QVERIFY(fixture.exposed());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(pressPos), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // A child that is no widget, as the launcher's simulation timer is.
    QTimer childObject(&fixture.window());

    QVERIFY(!fixture.window().eventFilter(nullptr, &press));
    QVERIFY(!fixture.window().eventFilter(&childObject, &press));
    // Neither press started a drag.
    dragTo(&fixture.window(), movedPos);
    QCOMPARE(fixture.window().pos(), framePos);
}

QTEST_MAIN(TestDemoWindow)
#include "tst_demowindow.moc"
