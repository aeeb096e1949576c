/*
 * Builds the updater form three times in initTestCase and checks it against fixed expectations.
 * One copy is shown as the launcher shows it. One is built with a translator that blanks every
 * style sheet, so that the fonts and palettes the form sets directly can be read. One is built
 * with a translator that appends a marker to each text it is asked for. Data-driven slots then pin
 * each widget's class, parent, geometry, visibility, cursor, size policy, font, sheet, caption,
 * palette and stacking order. A message handler, installed only around the first setupUi, keeps
 * the messages that the last test scans.
 */
#include "support/timeouts.h"
#include "window/updaterform.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTranslator>
#include <QWebView>
#include <QtTest>

#include <cstring>

namespace {

// A CSS comment, so a marked style sheet still parses.
const char translationMark[] = " /*tr*/";

// Marks every text asked for in the form's context without disambiguation or
// count, so a test can tell which texts went through translation.
class MarkingTranslator : public QTranslator
{
public:
    // Reports non-empty because it answers from its translate override and has no loaded data.
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        if (qstrcmp(context, "Updater") != 0 || disambiguation || n != -1) {
            return QString();
        }
        return QString::fromUtf8(sourceText) + QLatin1String(translationMark);
    }
};

// Translates every style sheet of the form (the only texts with rules in
// braces) to an empty one and leaves the captions alone.
class SheetlessTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }

    // Tells style sheets from captions by a '{' in the source text. A caption has none, so it
    // falls through to a null string and stays untranslated.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "Updater") != 0 || !std::strchr(sourceText, '{')) {
            return QString();
        }
        return QString::fromLatin1(""); // not null: an empty translation, not a missing one
    }
};

// Function-local static, so the free message handler, which cannot capture, has somewhere to
// append; it fills only during the first setupUi in initTestCase.
QStringList &setupMessages()
{
    static QStringList messages;
    return messages;
}

// Keeps every message whatever its type or context, so debug output and warnings alike reach the
// connectSlotsByName check.
void recordSetupMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    setupMessages().append(message);
}

// findChild searches only descendants, so rows that name the window itself, "Updater", need this
// first branch.
QWidget *formWidget(QMainWindow *window, const QString &name)
{
    if (window->objectName() == name) {
        return window;
    }
    return window->findChild<QWidget *>(name);
}

// What a widget shows as its text: the title, a caption or a bar's format.
QString shownText(const QWidget *widget)
{
    // The casts run from QMainWindow down. Any other class, such as the central widget or the web
    // view, gives an empty string, which the texts rows expect.
    if (const auto window = qobject_cast<const QMainWindow *>(widget)) {
        return window->windowTitle();
    }
    if (const auto button = qobject_cast<const QAbstractButton *>(widget)) {
        return button->text();
    }
    if (const auto label = qobject_cast<const QLabel *>(widget)) {
        return label->text();
    }
    // A progress bar has no caption, so its format string, such as "%p%", is what gets compared
    // and translated.
    if (const auto bar = qobject_cast<const QProgressBar *>(widget)) {
        return bar->format();
    }
    if (const auto browser = qobject_cast<const QTextBrowser *>(widget)) {
        return browser->toPlainText();
    }
    return QString();
}

// A font as the form builds it: only what is named is set, 0 leaves it unset.
QFont formFont(int pointSize, int weight)
{
    // Only what is set gets its resolve bit, and the widgets test compares those bits; formFont(0,
    // QFont::Bold) thus resolves the weight but not the size.
    QFont font;
    if (pointSize > 0) {
        font.setPointSize(pointSize);
    }
    if (weight > 0) {
        font.setWeight(weight);
    }
    return font;
}

// The one geometry that every hidden leftover widget shares in the rows.
constexpr QRect leftoverGeometry(5, 5, 1, 1);

} // namespace

// The three windows are members, so setupUi runs once per test run and every slot reads the same
// built forms.
class TestUpdaterForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void widgets_data();
    void widgets();
    void window();
    void recordFollowsFormOrder();
    void texts_data();
    void texts();
    void palettes_data();
    void palettes();
    void palettesLeaveOtherRolesInherited();
    void actionButtonsRunLeftToRight();
    void radioButtonsAreExclusive();
    void progressBarsStartEmpty();
    void webViewStartsBlank();
    void connectSlotsByNameIsSilent();

private:
    // addWidget makes rows for shown children of centralWidget whose size policy is not fully
    // fixed; addLeftover makes rows for hidden ones at leftoverGeometry with no cursor of their
    // own.
    static void addWidget(const char *name, const char *className, const QRect &geometry,
                          const QFont &font = QFont(), bool pointingHand = false);
    static void addLeftover(const char *name, const char *className, const QFont &font = QFont());

    // The form as the launcher builds it, shown.
    QMainWindow m_window;
    // setupUi fills these pointers for m_window. Slots reach widgets either through them or by
    // object name.
    UpdaterForm m_form;
    // The sheets decide the fonts and colours drawn, so what the form sets
    // directly is read on a copy built without its translated sheets.
    QMainWindow m_bareWindow;
    UpdaterForm m_bareForm;
    // Built while the marking translator is installed.
    QMainWindow m_markedWindow;
    UpdaterForm m_markedForm;
};

// The recording handler is active only for this first setupUi, so connectSlotsByNameIsSilent sees
// messages from building the shown form and none from the other copies or from later slots.
void TestUpdaterForm::initTestCase()
{
    const QtMessageHandler previousHandler = qInstallMessageHandler(recordSetupMessage);
    m_form.setupUi(&m_window);
    qInstallMessageHandler(previousHandler);
    // Only this copy is shown and exposed, since widgets() checks isVisible and the radio test
    // clicks real widgets.
    m_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window, stateTimeoutMs));

    // Each translator lives on the stack and is removed before it goes out of scope, so it affects
    // only the one setupUi between install and remove. The texts that setupUi set while it was
    // installed stay on that copy.
    SheetlessTranslator sheetless;
    QCoreApplication::installTranslator(&sheetless);
    m_bareForm.setupUi(&m_bareWindow);
    QCoreApplication::removeTranslator(&sheetless);

    MarkingTranslator marking;
    QCoreApplication::installTranslator(&marking);
    m_markedForm.setupUi(&m_markedWindow);
    QCoreApplication::removeTranslator(&marking);
}

// Every addWidget row: parent centralWidget, shown, and a size policy that is not fixed both ways.
void TestUpdaterForm::addWidget(const char *name, const char *className, const QRect &geometry,
                                const QFont &font, bool pointingHand)
{
    QTest::newRow(name) << QString::fromLatin1(name) << QByteArray(className)
                        << QStringLiteral("centralWidget") << geometry << true << font
                        << pointingHand << false;
}

// Every addLeftover row: parent centralWidget, hidden, at leftoverGeometry, no cursor set, and a
// size policy that is not fixed both ways.
void TestUpdaterForm::addLeftover(const char *name, const char *className, const QFont &font)
{
    QTest::newRow(name) << QString::fromLatin1(name) << QByteArray(className)
                        << QStringLiteral("centralWidget") << leftoverGeometry << false << font
                        << false << false;
}

// The columns follow the order of the QFETCH list in widgets(), and the rows follow the form's
// member order.
void TestUpdaterForm::widgets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<bool>("pointingHand");
    QTest::addColumn<bool>("fixedSizePolicy");

    // No menu, tool or status bar: the central widget covers the window.
    QTest::newRow("centralWidget")
            << QStringLiteral("centralWidget") << QByteArray("QWidget") << QStringLiteral("Updater")
            << QRect(0, 0, 960, 640) << true << QFont() << false << true;
    // Sets size and weight only, so family and style must stay unresolved on this label.
    addWidget("lblUpdateMsg2", "QLabel", QRect(249, 500, 492, 12), formFont(8, QFont::Bold));
    // The text browsers are hidden like leftovers but keep a fixed size policy, so they get full
    // rows instead of addLeftover.
    QTest::newRow("releaseNotes") << QStringLiteral("releaseNotes") << QByteArray("QTextBrowser")
                                  << QStringLiteral("centralWidget") << leftoverGeometry << false
                                  << formFont(10, 0) << false << true;
    QTest::newRow("streamedMessages")
            << QStringLiteral("streamedMessages") << QByteArray("QTextBrowser")
            << QStringLiteral("centralWidget") << leftoverGeometry << false << formFont(10, 0)
            << false << true;
    // The final true expects WA_SetCursor with a pointing-hand shape.
    addWidget("btnStartGame", "QPushButton", QRect(385, 517, 192, 54), formFont(12, QFont::Bold),
              true);
    addWidget("lblUpdateMsg1", "QLabel", QRect(174, 462, 588, 12), formFont(8, QFont::Bold));
    // Bold without a size: the size is left to the window.
    addWidget("btnStartStop", "QPushButton", QRect(750, 525, 111, 39), formFont(0, QFont::Bold),
              true);
    addWidget("btnExit", "QPushButton", QRect(860, 56, 30, 30), formFont(0, QFont::Bold), true);
    // No font and no cursor: the news view inherits both.
    addWidget("webView", "QWebView", QRect(83, 263, 247, 142));
    addWidget("btnHide", "QPushButton", QRect(824, 56, 30, 30), formFont(0, QFont::Bold), true);
    // The one action button with a cursor but no font of its own.
    addWidget("btnBatAuto", "QPushButton", QRect(231, 525, 116, 39), QFont(), true);
    addWidget("downloadProgress_Total", "QProgressBar", QRect(173, 446, 604, 12));
    // Weight 9 after setBold(false): the last weight set wins.
    QFont shellFont;
    // Family, size, italic and weight are all set, so every compared resolve bit must be present
    // on this bar.
    shellFont.setFamily(QStringLiteral("MS Shell Dlg 2"));
    shellFont.setPointSize(8);
    shellFont.setItalic(false);
    shellFont.setWeight(9);
    addLeftover("downloadProgress_Current", "QProgressBar", shellFont);
    addWidget("rbtnResolution1024", "QRadioButton", QRect(249, 476, 216, 23));
    addWidget("rbtnResolution800", "QRadioButton", QRect(502, 476, 229, 23));
    // Explicitly not bold, unlike a widget that sets no font.
    addWidget("btnOpenConfigDlg", "QPushButton", QRect(610, 525, 118, 39),
              formFont(0, QFont::Normal), true);
    // No font argument: these leftovers must have no family, weight or style set of their own.
    addLeftover("toolButton_fan_1", "QLabel");
    addLeftover("lblCurrentProcess", "QPushButton");
    addLeftover("lblTotalProcess", "QPushButton");
    addLeftover("label", "QLabel");
    addWidget("btnOpenAutoPK", "QPushButton", QRect(100, 525, 113, 39), formFont(0, QFont::Normal),
              true);
    addLeftover("tia2", "QLabel");
    addLeftover("since", "QLabel");
    addLeftover("tia1", "QLabel");
    addLeftover("since_2", "QLabel");
}

// Class, parent, geometry, visibility, cursor and size policy come from the shown copy; the font
// comes from the sheetless copy.
void TestUpdaterForm::widgets()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, className);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(bool, shown);
    QFETCH(QFont, font);
    QFETCH(bool, pointingHand);
    QFETCH(bool, fixedSizePolicy);

    QWidget *widget = formWidget(&m_window, name);
    QVERIFY(widget);
    QCOMPARE(QByteArray(widget->metaObject()->className()), className);
    // The parent is compared by object name; the central widget's parent is the window, named
    // "Updater".
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    QCOMPARE(widget->geometry(), geometry);
    // isVisibleTo checks the widget's own hidden state relative to the window, while isVisible
    // also needs the window shown; both must agree with the row.
    QCOMPARE(widget->isVisibleTo(&m_window), shown);
    QCOMPARE(widget->isVisible(), shown);

    // WA_SetCursor is set only after setCursor on this widget itself, so a cursor inherited from a
    // parent does not count.
    QCOMPARE(widget->testAttribute(Qt::WA_SetCursor), pointingHand);
    if (pointingHand) {
        QCOMPARE(widget->cursor().shape(), Qt::PointingHandCursor);
    }

    // Fixed counts only when both directions are Fixed; a row expecting false passes for any other
    // mix.
    const QSizePolicy policy = widget->sizePolicy();
    QCOMPARE(policy.horizontalPolicy() == QSizePolicy::Fixed
                     && policy.verticalPolicy() == QSizePolicy::Fixed,
             fixedSizePolicy);

    // The window sets only the size, so family, weight and italic count as
    // set exactly when the form sets them on this widget.
    const QFont actual = formWidget(&m_bareWindow, name)->font();
    // SizeResolved is left out of the mask because every child inherits the window's size; the
    // point size is still compared below when the row sets one.
    const uint ownAttributes = QFont::FamilyResolved | QFont::WeightResolved | QFont::StyleResolved;
    QCOMPARE(actual.resolve() & ownAttributes, font.resolve() & ownAttributes);
    if (font.resolve() & QFont::FamilyResolved) {
        QCOMPARE(actual.family(), font.family());
    }
    if (font.resolve() & QFont::SizeResolved) {
        QCOMPARE(actual.pointSize(), font.pointSize());
    }
    if (font.resolve() & QFont::WeightResolved) {
        QCOMPARE(actual.weight(), font.weight());
    }
    if (font.resolve() & QFont::StyleResolved) {
        QCOMPARE(actual.italic(), font.italic());
    }
}

// The form sets only a point size on the window font, so its resolve mask must be exactly
// SizeResolved. A null 32x32 pixmap would mean the window has no icon.
void TestUpdaterForm::window()
{
    QCOMPARE(m_window.objectName(), QStringLiteral("Updater"));
    QCOMPARE(m_window.windowModality(), Qt::ApplicationModal);
    QCOMPARE(m_window.size(), QSize(960, 640));
    QCOMPARE(m_window.font().pointSize(), 6);
    QCOMPARE(m_window.font().resolve(), uint(QFont::SizeResolved));
    QVERIFY(m_window.testAttribute(Qt::WA_MouseTracking));
    QCOMPARE(m_window.contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(!m_window.windowIcon().pixmap(32, 32).isNull());
    QVERIFY(m_window.styleSheet().isEmpty());
    QVERIFY(m_window.isAnimated());
    QCOMPARE(m_window.centralWidget(), m_form.centralWidget);
}

void TestUpdaterForm::recordFollowsFormOrder()
{
    // Each member pointer must carry the object name in the listed order, which ties every form
    // field to the widget that setupUi made for it.
    const QList<QWidget *> members = { m_form.centralWidget,
                                       m_form.lblUpdateMsg2,
                                       m_form.releaseNotes,
                                       m_form.streamedMessages,
                                       m_form.btnStartGame,
                                       m_form.lblUpdateMsg1,
                                       m_form.btnStartStop,
                                       m_form.btnExit,
                                       m_form.webView,
                                       m_form.btnHide,
                                       m_form.btnBatAuto,
                                       m_form.downloadProgress_Total,
                                       m_form.downloadProgress_Current,
                                       m_form.rbtnResolution1024,
                                       m_form.rbtnResolution800,
                                       m_form.btnOpenConfigDlg,
                                       m_form.toolButton_fan_1,
                                       m_form.lblCurrentProcess,
                                       m_form.lblTotalProcess,
                                       m_form.label,
                                       m_form.btnOpenAutoPK,
                                       m_form.tia2,
                                       m_form.since,
                                       m_form.tia1,
                                       m_form.since_2 };
    QStringList names;
    for (const QWidget *member : members) {
        names.append(member->objectName());
    }
    // The same order written as one string and split on spaces; a renamed or reordered member
    // fails the comparison.
    const QStringList formOrder =
            QStringLiteral("centralWidget lblUpdateMsg2 releaseNotes streamedMessages btnStartGame "
                           "lblUpdateMsg1 "
                           "btnStartStop btnExit webView btnHide btnBatAuto downloadProgress_Total "
                           "downloadProgress_Current rbtnResolution1024 rbtnResolution800 "
                           "btnOpenConfigDlg "
                           "toolButton_fan_1 lblCurrentProcess lblTotalProcess label btnOpenAutoPK "
                           "tia2 since tia1 "
                           "since_2")
                    .split(QLatin1Char(' '));
    QCOMPARE(names, formOrder);

    // A widget's children list runs from bottom to top: later members stack above.
    QList<QWidget *> stacking;
    // Non-widget children are skipped, so only widget stacking is compared.
    for (QObject *child : m_form.centralWidget->children()) {
        if (child->isWidgetType()) {
            stacking.append(static_cast<QWidget *>(child));
        }
    }
    // mid(1) drops centralWidget itself; its children must appear in member order, the first one
    // at the bottom of the stack.
    QCOMPARE(stacking, members.mid(1));
}

// sheetLength checks each expected sheet literal, so an accidental edit to a shared sheet string
// shows up as a length mismatch before the sheet comparison.
void TestUpdaterForm::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("sheetLength");
    QTest::addColumn<bool>("sheetTranslated");
    QTest::addColumn<QString>("text");

    const QString central = QStringLiteral(
            "QWidget#centralWidget{background:transparent;border:0;} QLabel{color:#dfd7bf;}");
    const QString status =
            QStringLiteral("QLabel{background:transparent;color:#ffe5b3;font:10px Tahoma;}");
    const QString start = QStringLiteral(
            "QPushButton{background:transparent;border:1px solid transparent;border-radius:6px;"
            "color:#5d240b;font:bold 32px \"Times New Roman\";padding:0;} "
            "QPushButton:hover,QPushButton:focus{background:rgba(255,223,148,35);"
            "border-color:#e58d4d;} QPushButton:pressed{background:rgba(30,12,3,70);"
            "padding-top:2px;} QPushButton:disabled{color:#5d240b;background:rgba(15,10,4,35);}");
    const QString action = QStringLiteral(
            "QPushButton{background:transparent;border:1px solid transparent;border-radius:6px;"
            "color:#fff0c3;font:bold 19px \"Times New Roman\";padding:0;} "
            "QPushButton:hover,QPushButton:focus{background:rgba(255,223,148,35);"
            "border-color:#e58d4d;} QPushButton:pressed{background:rgba(30,12,3,70);"
            "padding-top:2px;} QPushButton:disabled{color:#fff0c3;background:rgba(15,10,4,35);}");
    const QString caption = QStringLiteral(
            "QPushButton{background:transparent;border:0;color:#ffe4a4;font:bold 23px Tahoma;} "
            "QPushButton:hover{color:white;background:rgba(255,214,132,40);border-radius:15px;}");
    const QString news = QStringLiteral("QWebView{background:transparent;border:0;}");
    const QString totalBar = QStringLiteral(
            "QProgressBar{background:transparent;border:0;border-radius:5px;} "
            "QProgressBar::chunk{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #fff7c0,"
            "stop:.45 #ffbd30,stop:1 #d65a06);border-radius:5px;}");
    const QString fileBar = QStringLiteral(
            "QProgressBar{border:1px solid #7e795c;background:#071b21;color:transparent;} "
            "QProgressBar::chunk{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #8c753c,"
            "stop:1 #ebd49a);}");
    const QString resolution = QStringLiteral(
            "QRadioButton{background:transparent;color:#fff0cf;font:bold 14px \"Times New Roman\";"
            "spacing:9px;} QRadioButton::indicator{width:17px;height:17px;border:2px solid #e58d4d;"
            "border-radius:10px;background:#2b190e;} QRadioButton::indicator:checked{background:"
            "qradialgradient(cx:.5,cy:.5,radius:.6,stop:0 #fff8c7,stop:.4 #ffb521,stop:.7 #a54c05,"
            "stop:1 #e7b76b);} QRadioButton:hover{color:white;}");
    const QString processLink = QStringLiteral("QPushButton{color:#dfc78f;border:0;"
                                               "background:transparent;text-align:left;"
                                               "font:12px Tahoma;}");
    const QString tia2 =
            QStringLiteral("QLabel { \nbackground: url(:/data/Res/UI_GALVERINSHORE_NET/tia2.png);\n"
                           "background-repeat: no-repeat;\ncolor: #f4cf8f;\n }");
    const QString tia1 =
            QStringLiteral("QLabel { \nbackground: url(:/data/Res/UI_GALVERINSHORE_NET/tia1.png);\n"
                           "background-repeat: no-repeat;\ncolor: #f4cf8f;\n }");

    // A null string serves for an absent sheet and an absent caption alike; with sheetTranslated
    // false it must stay empty in the marked copy too.
    const QString none;
    // The window row is compared through its title, by shownText's QMainWindow branch.
    QTest::newRow("window") << QStringLiteral("Updater") << none << 0 << false
                            << QStringLiteral("Brasmere Kiếm Hiệp — Tolvane");
    QTest::newRow("centralWidget")
            << QStringLiteral("centralWidget") << central << 78 << true << none;
    // The status lines stay empty until the first simulation tick.
    QTest::newRow("lblUpdateMsg2")
            << QStringLiteral("lblUpdateMsg2") << status << 62 << true << none;
    QTest::newRow("releaseNotes") << QStringLiteral("releaseNotes") << none << 0 << false << none;
    QTest::newRow("streamedMessages")
            << QStringLiteral("streamedMessages") << none << 0 << false << none;
    QTest::newRow("btnStartGame") << QStringLiteral("btnStartGame") << start << 362 << true
                                  << QStringLiteral("Bắt Đầu");
    QTest::newRow("lblUpdateMsg1")
            << QStringLiteral("lblUpdateMsg1") << status << 62 << true << none;
    QTest::newRow("btnStartStop") << QStringLiteral("btnStartStop") << action << 362 << true
                                  << QStringLiteral("Chạy Lại");
    // The multiplication sign, not the letter x.
    QTest::newRow("btnExit") << QStringLiteral("btnExit") << caption << 164 << true
                             << QString(QChar(0x00D7));
    // The view's sheet is translated, but shownText gives nothing for a QWebView, so no caption is
    // checked.
    QTest::newRow("webView") << QStringLiteral("webView") << news << 42 << true << none;
    // The minus sign, not the hyphen.
    QTest::newRow("btnHide") << QStringLiteral("btnHide") << caption << 164 << true
                             << QString(QChar(0x2212));
    QTest::newRow("btnBatAuto") << QStringLiteral("btnBatAuto") << action << 362 << true
                                << QStringLiteral("Auto Train");
    QTest::newRow("downloadProgress_Total") << QStringLiteral("downloadProgress_Total") << totalBar
                                            << 199 << true << QStringLiteral("%p%");
    QTest::newRow("downloadProgress_Current") << QStringLiteral("downloadProgress_Current")
                                              << fileBar << 176 << true << QStringLiteral("%p%");
    QTest::newRow("rbtnResolution1024") << QStringLiteral("rbtnResolution1024") << resolution << 387
                                        << true << QStringLiteral("CỬA SỔ GAME LỚN");
    QTest::newRow("rbtnResolution800") << QStringLiteral("rbtnResolution800") << resolution << 387
                                       << true << QStringLiteral("CỬA SỔ GAME NHỎ");
    QTest::newRow("btnOpenConfigDlg") << QStringLiteral("btnOpenConfigDlg") << action << 362 << true
                                      << QStringLiteral("Cấu Hình");
    // A QLabel with neither a sheet nor a text.
    QTest::newRow("toolButton_fan_1")
            << QStringLiteral("toolButton_fan_1") << none << 0 << false << none;
    // Hidden leftovers that still get their captions and sheet.
    QTest::newRow("lblCurrentProcess") << QStringLiteral("lblCurrentProcess") << processLink << 92
                                       << true << QStringLiteral("Hiện tại");
    QTest::newRow("lblTotalProcess") << QStringLiteral("lblTotalProcess") << processLink << 92
                                     << true << QStringLiteral("Toàn bộ");
    // The leftover labels' sheets are set as they are, never translated.
    QTest::newRow("label")
            << QStringLiteral("label")
            << QStringLiteral("QLabel\n{\n\tmargin:0;\n\tborder :0;\n border-radius: 10px;\n}")
            << 55 << false << none;
    QTest::newRow("btnOpenAutoPK") << QStringLiteral("btnOpenAutoPK") << action << 362 << true
                                   << QStringLiteral("Auto PK");
    QTest::newRow("tia2") << QStringLiteral("tia2") << tia2 << 117 << false << none;
    QTest::newRow("since") << QStringLiteral(
            "since") << QStringLiteral("image:url(:/data/Res/UI_GALVERINSHORE_NET/banquyen.png)")
                           << 55 << false << none;
    QTest::newRow("tia1") << QStringLiteral("tia1") << tia1 << 117 << false << none;
    QTest::newRow("since_2") << QStringLiteral(
            "since_2") << QStringLiteral("image:url(:/data/Res/UI_GALVERINSHORE_NET/since.png)")
                             << 52 << false << none;
}

void TestUpdaterForm::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, sheet);
    QFETCH(int, sheetLength);
    QFETCH(bool, sheetTranslated);
    QFETCH(QString, text);

    // Each row is checked on the shown copy first, then on the copy built under MarkingTranslator.
    const QWidget *widget = formWidget(&m_window, name);
    QVERIFY(widget);
    QCOMPARE(sheet.size(), sheetLength);
    QCOMPARE(widget->styleSheet(), sheet);
    QCOMPARE(shownText(widget), text);
    // The expected caption must already be in NFC, so a literal with a decomposed accent, which
    // renders the same, fails here.
    QCOMPARE(text, text.normalized(QString::NormalizationForm_C));

    // Every caption goes through translation; empty texts never do.
    const QString mark = QLatin1String(translationMark);
    const QWidget *marked = formWidget(&m_markedWindow, name);
    // A translated sheet ends with the CSS-comment marker and still parses; an untranslated one
    // must match unchanged.
    QCOMPARE(marked->styleSheet(), sheetTranslated ? sheet + mark : sheet);
    QCOMPARE(shownText(marked), text.isEmpty() ? text : text + mark);
}

// One row per widget, colour group and role. Active and Inactive share the enabled colour, and
// Disabled takes its own.
void TestUpdaterForm::palettes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("style");

    struct Entry
    {
        QPalette::ColorRole role;
        const char *roleName;
        QColor enabled; // the active and inactive groups
        QColor disabled;
        Qt::BrushStyle style;
    };
    // All colours have full alpha, so QColor equality also checks alpha.
    const QColor gold(244, 207, 143, 255);
    const QColor light(202, 202, 202, 255);
    const QColor grey(200, 200, 200, 255);
    const QColor dim(120, 120, 120, 255);
    const QColor black(0, 0, 0, 255);
    const QVector<Entry> status = {
        { QPalette::WindowText, "WindowText", gold, gold, Qt::SolidPattern },
        { QPalette::Text, "Text", gold, gold, Qt::SolidPattern },
        { QPalette::ButtonText, "ButtonText", gold, gold, Qt::SolidPattern }
    };
    // A black base of no brush: the text browsers paint no base at all.
    const QVector<Entry> browser = {
        { QPalette::WindowText, "WindowText", light, dim, Qt::SolidPattern },
        { QPalette::Text, "Text", light, dim, Qt::SolidPattern },
        { QPalette::BrightText, "BrightText", light, light, Qt::SolidPattern },
        { QPalette::ButtonText, "ButtonText", grey, dim, Qt::SolidPattern },
        { QPalette::Base, "Base", black, black, Qt::NoBrush }
    };

    // Tags join the widget, group and role names, such as "lblUpdateMsg1 Active Text", so each
    // row's tag is unique.
    const auto addRows = [](const char *name, const QVector<Entry> &entries) {
        // QMap iterates in enum value order, which puts Disabled before Inactive in the rows.
        const QMap<QPalette::ColorGroup, QByteArray> groups = { { QPalette::Active, "Active" },
                                                                { QPalette::Inactive, "Inactive" },
                                                                { QPalette::Disabled,
                                                                  "Disabled" } };
        for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
            for (const Entry &entry : entries) {
                const QColor color =
                        group.key() == QPalette::Disabled ? entry.disabled : entry.enabled;
                const QByteArray tag =
                        QByteArray(name) + ' ' + group.value() + ' ' + entry.roleName;
                QTest::newRow(tag.constData()) << QString::fromLatin1(name) << int(group.key())
                                               << int(entry.role) << color << int(entry.style);
            }
        }
    };
    addRows("lblUpdateMsg2", status);
    addRows("lblUpdateMsg1", status);
    addRows("releaseNotes", browser);
    addRows("streamedMessages", browser);
}

void TestUpdaterForm::palettes()
{
    QFETCH(QString, name);
    QFETCH(int, group);
    QFETCH(int, role);
    QFETCH(QColor, color);
    QFETCH(int, style);

    // Read from the sheetless copy, where no sheet can override the palette that the form sets.
    const QPalette palette = formWidget(&m_bareWindow, name)->palette();
    const QBrush brush = palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
    // Colour and brush style are compared separately, so the Base rows pass only with a black
    // colour and NoBrush.
    QCOMPARE(brush.color(), color);
    QCOMPARE(int(brush.style()), style);
}

void TestUpdaterForm::palettesLeaveOtherRolesInherited()
{
    // Newer Qt derives the placeholder role from Text; only the older roles count.
    const uint roles = (1u << (QPalette::ToolTipText + 1)) - 1;
    const uint status =
            (1u << QPalette::WindowText) | (1u << QPalette::Text) | (1u << QPalette::ButtonText);
    const uint browser = status | (1u << QPalette::BrightText) | (1u << QPalette::Base);
    // resolve() holds one bit per role that the form set, so equality means that exactly these
    // roles were set and every other role up to ToolTipText still inherits.
    QCOMPARE(m_bareForm.lblUpdateMsg2->palette().resolve() & roles, status);
    QCOMPARE(m_bareForm.lblUpdateMsg1->palette().resolve() & roles, status);
    QCOMPARE(m_bareForm.releaseNotes->palette().resolve() & roles, browser);
    QCOMPARE(m_bareForm.streamedMessages->palette().resolve() & roles, browser);
}

// QRect::right() and bottom() are left + width - 1 and top + height - 1, so btnOpenAutoPK at x 100
// with width 113 ends at 212.
void TestUpdaterForm::actionButtonsRunLeftToRight()
{
    struct Span
    {
        const char *name;
        int left;
        int right;
        int top;
        int bottom;
    };
    // Edge pixels included; the start button stands taller than the others.
    const Span spans[] = { { "btnOpenAutoPK", 100, 212, 525, 563 },
                           { "btnBatAuto", 231, 346, 525, 563 },
                           { "btnStartGame", 385, 576, 517, 570 },
                           { "btnOpenConfigDlg", 610, 727, 525, 563 },
                           { "btnStartStop", 750, 860, 525, 563 } };
    // Starting at -1 lets the first button begin at any x of 0 or more; each next left edge must
    // lie strictly past the previous right edge, so touching or overlapping buttons fail.
    int previousRight = -1;
    for (const Span &span : spans) {
        const QPushButton *button = m_window.findChild<QPushButton *>(QLatin1String(span.name));
        QVERIFY2(button, span.name);
        const QRect geometry = button->geometry();
        QCOMPARE(geometry.left(), span.left);
        QCOMPARE(geometry.right(), span.right);
        QCOMPARE(geometry.top(), span.top);
        QCOMPARE(geometry.bottom(), span.bottom);
        QVERIFY2(previousRight < geometry.left(), span.name);
        previousRight = geometry.right();
    }
}

// Works on the shown copy and ends with the large button checked again, as it started.
void TestUpdaterForm::radioButtonsAreExclusive()
{
    QRadioButton *large = m_form.rbtnResolution1024;
    QRadioButton *small = m_form.rbtnResolution800;
    QVERIFY(large->isChecked());
    QVERIFY(!small->isChecked());

    // Clicks land on the indicator at the left edge.
    QTest::mouseClick(small, Qt::LeftButton, Qt::NoModifier, QPoint(10, small->height() / 2));
    QVERIFY(small->isChecked());
    QVERIFY(!large->isChecked());

    QTest::mouseClick(large, Qt::LeftButton, Qt::NoModifier, QPoint(10, large->height() / 2));
    QVERIFY(large->isChecked());
    QVERIFY(!small->isChecked());
}

// Both bars start at 0. Only the per-file bar has its text visible, and that bar's sheet makes the
// text colour transparent.
void TestUpdaterForm::progressBarsStartEmpty()
{
    QCOMPARE(m_form.downloadProgress_Total->value(), 0);
    QCOMPARE(m_form.downloadProgress_Current->value(), 0);
    QVERIFY(!m_form.downloadProgress_Total->isTextVisible());
    QVERIFY(m_form.downloadProgress_Current->isTextVisible());
}

void TestUpdaterForm::webViewStartsBlank()
{
    // The form must set about:blank; an empty URL fails.
    QCOMPARE(m_form.webView->url(), QUrl(QStringLiteral("about:blank")));
}

void TestUpdaterForm::connectSlotsByNameIsSilent()
{
    // Fails on the first kept message that mentions connectSlotsByName or "No matching signal",
    // the warnings of slot auto-connection, and prints that message.
    for (const QString &message : setupMessages()) {
        QVERIFY2(!message.contains(QLatin1String("connectSlotsByName"))
                         && !message.contains(QLatin1String("No matching signal")),
                 qPrintable(message));
    }
}

QTEST_MAIN(TestUpdaterForm)
#include "tst_updaterform.moc"
