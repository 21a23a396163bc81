// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The chain of screens: when each comes into being, what shows, and how the program ends.
#include "tests/support.h"
#include "screens/tables.h"
#include "tools/play.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyleHints>
#include <QWindow>

using app::ScreenId;

namespace {

// Forward control of each screen, in the order of the chain.
const std::vector<std::pair<ScreenId, const char *>> kForward{
    {ScreenId::Form1, "Image2"}, {ScreenId::Form2, "Image2"}, {ScreenId::Form3, "Image4"}, {ScreenId::Form4, "Image2"},
    {ScreenId::Form5, "Image4"}, {ScreenId::Form6, "Image4"}, {ScreenId::Form7, "Image4"}, {ScreenId::Form8, "Image4"},
    {ScreenId::Form9, "Image4"}, {ScreenId::Form10, "Image2"},
};

// Records the order in which windows are shown and hidden.
class ShowHideLog : public QObject {
public:
    QStringList events;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object->isWidgetType() && static_cast<QWidget *>(object)->isWindow()) {
            if (event->type() == QEvent::Show)
                events << QStringLiteral("show ") + object->objectName();
            else if (event->type() == QEvent::Hide)
                events << QStringLiteral("hide ") + object->objectName();
        }
        return false;
    }
};

// The one screen showing, if any.
app::Screen *showing(testing::Quiz &quiz)
{
    for (int n = 1; n <= app::kScreenCount; ++n)
        if (quiz.registry.exists(static_cast<ScreenId>(n)) && quiz.screen(static_cast<ScreenId>(n)).isVisible())
            return &quiz.screen(static_cast<ScreenId>(n));
    return nullptr;
}

// Clicks one place of the desktop several times, each press `apart` ms after the release before,
// as a player's double-click does: each click lands on the screen showing then. The time is
// QTest's simulated clock, which stamps the pointer's events and moves half a second on after
// each release so that its clicks never make a double-click; each later click takes that back.
void multiClick(testing::Quiz &quiz, QPoint global, int clicks, int apart)
{
    for (int n = 0; n < clicks && showing(quiz); ++n) {
        QWindow *window = showing(quiz)->windowHandle();
        if (n > 0)
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        const QPoint point = window->mapFromGlobal(global);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, point, n > 0 ? apart : -1);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, point, 10);
    }
}

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    void startsWithTheTitleScreenOnly()
    {
        testing::Quiz quiz;
        quiz.start();
        QCOMPARE(testing::visibleScreens(), QStringList{QStringLiteral("Form1")});
        for (int n = 2; n <= app::kScreenCount; ++n)
            QVERIFY2(!quiz.registry.exists(static_cast<ScreenId>(n)), screens::nameOf(static_cast<ScreenId>(n)));
    }

    void theArrowCreatesTheNextScreenShowsItThenHidesTheCurrentOne()
    {
        testing::Quiz quiz;
        app::Screen &title = quiz.start();
        ShowHideLog log;
        qApp->installEventFilter(&log);
        play::click(title, "Image2");
        qApp->removeEventFilter(&log);

        QVERIFY(quiz.registry.exists(ScreenId::Form2));
        QVERIFY(!quiz.registry.exists(ScreenId::Form3));
        QCOMPARE(log.events, (QStringList{QStringLiteral("show Form2"), QStringLiteral("hide Form1")}));
        QCOMPARE(testing::visibleScreens(), QStringList{QStringLiteral("Form2")});
    }

    void everyForwardControlLeadsOnAndTheStopSignEnds()
    {
        testing::Quiz quiz;
        quiz.start();
        for (std::size_t i = 0; i + 1 < kForward.size(); ++i) {
            const auto [id, control] = kForward[i];
            const ScreenId next = kForward[i + 1].first;
            play::click(quiz.screen(id), control);
            QVERIFY(QTest::qWaitForWindowExposed(&quiz.screen(next)));
            QCOMPARE(testing::visibleScreens(), QStringList{QString::fromLatin1(screens::nameOf(next))});
            QVERIFY(!quiz.exitStatus);
        }
        // Never showing the totals does not keep the quiz from ending.
        play::click(quiz.screen(ScreenId::Form10), "Image2");
        QCOMPARE(quiz.exitStatus, std::optional<int>(0));
        QVERIFY(testing::visibleScreens().isEmpty());
    }

    // The next screen's forward control or stop sign lies under the arrow just clicked: the rest
    // of a double- or triple-click must not act there, a click a double-click interval later must.
    void aMultiClickOnAnArrowMovesOnOnce_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("apart");
        QTest::addColumn<int>("shown");
        for (int n = 1; n < app::kScreenCount; ++n)
            QTest::addRow("double-click on %s", screens::nameOf(static_cast<ScreenId>(n))) << n << 2 << 80 << n + 1;
        QTest::newRow("triple-click on Form4") << 4 << 3 << 80 << 5;
        QTest::newRow("triple-click on Form9") << 9 << 3 << 80 << 10;
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QTest::newRow("two clicks a double-click interval apart") << 2 << 2 << interval << 4;
        QTest::newRow("on Form9, the stop sign a double-click interval later") << 9 << 2 << interval << 0;
    }

    void aMultiClickOnAnArrowMovesOnOnce()
    {
        QFETCH(int, screen);
        QFETCH(int, clicks);
        QFETCH(int, apart);
        QFETCH(int, shown);
        testing::Quiz quiz;
        app::Screen &first = quiz.showAlone(static_cast<ScreenId>(screen));
        const char *arrow = kForward[static_cast<std::size_t>(screen - 1)].second;
        multiClick(quiz, first.mapToGlobal(first.control(arrow).geometry().center()), clicks, apart);
        if (shown == 0) {
            QCOMPARE(quiz.exitStatus, std::optional<int>(0));
            return;
        }
        QVERIFY(!quiz.exitStatus);
        QCOMPARE(testing::visibleScreens(), QStringList{QString::fromLatin1(screens::nameOf(static_cast<ScreenId>(shown)))});
        if (shown < app::kScreenCount)
            QVERIFY(!quiz.registry.exists(static_cast<ScreenId>(shown + 1)));
    }

    // Keys are never a second click: the move-on key acts at once on a screen a click brought.
    void aKeyRightAfterAClickActs()
    {
        testing::Quiz quiz;
        play::click(quiz.start(), "Image2");
        QTest::keyClick(quiz.screen(ScreenId::Form2).windowHandle(), Qt::Key_PageDown);
        QCOMPARE(testing::visibleScreens(), QStringList{QStringLiteral("Form3")});
    }

    void eachScreenHasOneInstance()
    {
        testing::Quiz quiz;
        app::Screen &first = quiz.screen(ScreenId::Form5);
        QCOMPARE(&quiz.screen(ScreenId::Form5), &first);
        quiz.start();
        for (int n = 1; n <= 4; ++n)
            play::click(quiz.screen(static_cast<ScreenId>(n)), kForward[static_cast<std::size_t>(n - 1)].second);
        QCOMPARE(&quiz.screen(ScreenId::Form5), &first);
        QVERIFY(first.isVisible());
        int form5Windows = 0;
        for (QWidget *window : qApp->topLevelWidgets())
            form5Windows += window->objectName() == QLatin1String("Form5");
        QCOMPARE(form5Windows, 1);
    }

    void aHiddenScreenKeepsItsState()
    {
        testing::Quiz quiz;
        quiz.start();
        play::click(quiz.screen(ScreenId::Form1), "Image2");
        app::Screen &form2 = quiz.screen(ScreenId::Form2);
        play::click(form2, "Command3");
        play::click(form2, "Image2");
        // A hidden screen gives back its window once the next one is on view; the state stays.
        QVERIFY(!form2.isVisible());
        QVERIFY(form2.testAttribute(Qt::WA_WState_Created));
        testing::runIdle(50);
        QVERIFY(!form2.testAttribute(Qt::WA_WState_Created));
        QVERIFY(!quiz.screen(ScreenId::Form1).testAttribute(Qt::WA_WState_Created));
        QVERIFY(quiz.screen(ScreenId::Form3).testAttribute(Qt::WA_WState_Created));
        QCOMPARE(quiz.question(ScreenId::Form2).wrongCount(), 1);
        QCOMPARE(quiz.question(ScreenId::Form2).rightCount(), 0);
        QCOMPARE(form2.control<QLabel>("Label2").text(), QStringLiteral("mal"));
        for (const char *option : {"Command1", "Command2", "Command3", "Command4"})
            QVERIFY2(!form2.control(option).isEnabled(), option);
    }

    // However fast the player moves on, every hidden screen gives back its window once the
    // loop is idle, even one hidden before it drew anything; the one on view keeps its own.
    void movingOnFasterThanTheScreensDrawLeavesOneWindow()
    {
        testing::Quiz quiz;
        quiz.start();
        quiz.registry.moveOn(ScreenId::Form1);
        quiz.registry.moveOn(ScreenId::Form2);
        QCOMPARE(testing::visibleScreens(), QStringList{QStringLiteral("Form3")});
        testing::runIdle(50);
        QVERIFY(!quiz.screen(ScreenId::Form1).testAttribute(Qt::WA_WState_Created));
        QVERIFY(!quiz.screen(ScreenId::Form2).testAttribute(Qt::WA_WState_Created));
        QVERIFY(quiz.screen(ScreenId::Form3).testAttribute(Qt::WA_WState_Created));
        QVERIFY(quiz.screen(ScreenId::Form3).isVisible());
    }

    void movingOnUnansweredLeavesTheQuestionOpen()
    {
        testing::Quiz quiz;
        quiz.start();
        play::click(quiz.screen(ScreenId::Form1), "Image2");
        play::click(quiz.screen(ScreenId::Form2), "Image2");
        const app::Screen &form2 = quiz.screen(ScreenId::Form2);
        QCOMPARE(quiz.question(ScreenId::Form2).rightCount(), 0);
        QCOMPARE(quiz.question(ScreenId::Form2).wrongCount(), 0);
        QVERIFY(form2.control<QLabel>("Label2").text().isEmpty());
        for (const char *option : {"Command1", "Command2", "Command3", "Command4"})
            QVERIFY2(form2.control(option).isEnabled(), option);
    }

    void windowSettings_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QSize>("client");
        const std::vector<std::pair<ScreenId, QSize>> sizes{
            {ScreenId::Form1, {734, 575}},  {ScreenId::Form2, {731, 575}}, {ScreenId::Form3, {732, 575}},
            {ScreenId::Form4, {732, 575}},  {ScreenId::Form5, {735, 575}}, {ScreenId::Form6, {735, 577}},
            {ScreenId::Form7, {734, 580}},  {ScreenId::Form8, {730, 580}}, {ScreenId::Form9, {735, 580}},
            {ScreenId::Form10, {733, 580}},
        };
        for (const auto &[id, size] : sizes)
            QTest::newRow(screens::nameOf(id)) << static_cast<int>(id) << size;
    }

    void windowSettings()
    {
        QFETCH(int, screen);
        QFETCH(QSize, client);
        testing::Quiz quiz;
        const auto id = static_cast<ScreenId>(screen);
        play::showAlone(quiz.registry, id);
        const app::Screen &window = quiz.screen(id);
        QCOMPARE(window.windowTitle(), QStringLiteral("~Quizarria~"));
        QCOMPARE(window.size(), client);
        QCOMPARE(window.minimumSize(), client);
        QCOMPARE(window.maximumSize(), client);
        QVERIFY(!window.windowIcon().isNull());
        QCOMPARE(window.windowIcon().availableSizes(), (QList<QSize>{{32, 32}, {16, 16}}));
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2((window.geometry().center() - centre).manhattanLength() <= 1, "not centred");
    }

    void theTitleScreenIsGreyAndItsCreditLineBlendsIn()
    {
        testing::Quiz quiz;
        app::Screen &title = quiz.start();
        const QImage shot = title.grab().toImage();
        const QRect credit = title.control("Label1").geometry();
        QCOMPARE(QColor(shot.pixel(5, 300)), QColor(0x808080));
        QCOMPARE(QColor(shot.pixel(credit.topLeft() + QPoint(1, 1))), QColor(0x808080));
        QVERIFY(!title.control<QLabel>("Label1").text().isEmpty());
    }

    void clickingTheBannerOrTheCreditLineDoesNothing()
    {
        testing::Quiz quiz;
        app::Screen &title = quiz.start();
        play::click(title, "Image1");
        play::click(title, "Label1");
        QCOMPARE(testing::visibleScreens(), QStringList{QStringLiteral("Form1")});
        QVERIFY(!quiz.registry.exists(ScreenId::Form2));
    }

    void closingAWindowFromItsFrameEndsTheProgram()
    {
        testing::Quiz quiz;
        quiz.start();
        play::click(quiz.screen(ScreenId::Form1), "Image2");
        QVERIFY(quiz.screen(ScreenId::Form2).close());
        QCOMPARE(quiz.exitStatus, std::optional<int>(0));
        QVERIFY(testing::visibleScreens().isEmpty());
    }

    void noHandlerRunsOnceTheProgramEnds()
    {
        testing::Quiz quiz;
        app::Screen &form2 = quiz.showAlone(ScreenId::Form2);
        auto &option = form2.control<QAbstractButton>("Command2");
        quiz.registry.endProgram();
        option.click();
        QCOMPARE(quiz.question(ScreenId::Form2).rightCount(), 0);
        QVERIFY(form2.control<QLabel>("Label2").text().isEmpty());
    }
};

QUIZ_TEST_MAIN(TestNavigation)
#include "test_navigation.moc"
