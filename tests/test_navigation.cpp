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
#include <QMouseEvent>
#include <QScreen>
#include <QStyleHints>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <stdexcept>
#include <type_traits>
#include <variant>

using app::ScreenId;

namespace {

// A row of the key, as the chain's rows are shown in failure messages.
QString shown(const QString &name, const QString &kind) { return name + QStringLiteral(" (") + kind + QLatin1Char(')'); }

QByteArray latin1(const QString &text) { return text.toLatin1(); }

// Whether the screen on view is the one the answer key has in that place; a click elsewhere
// would end the suite.
QByteArray notShowing(const key::Screen &entry)
{
    const QStringList visible = testing::visibleScreens();
    if (visible == QStringList{entry.name})
        return {};
    return (entry.where() + QStringLiteral(" should be on view, not ") + visible.join(QLatin1Char(' '))).toUtf8();
}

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
    for (const key::Screen &entry : key::screens())
        if (testing::Quiz::made(entry.name) && quiz.screen(entry.id()).isVisible())
            return &quiz.screen(entry.id());
    return nullptr;
}

// The stamp of the latest release of a pointer button that reached the application.
class ReleaseClock : public QObject {
public:
    ReleaseClock() { qApp->installEventFilter(this); }
    ulong releasedAt = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            releasedAt = static_cast<QMouseEvent *>(event)->timestamp();
        return false;
    }
};

// Clicks one place of the desktop several times, each press `apart` ms after the release before
// and held 10 ms, as a player's multi-click does: each click lands on the screen showing then. The time is
// QTest's simulated clock, which stamps the pointer's events. After a release QTest may move it
// half a second on so that its clicks never make a double-click (Qt 6.4 after every release,
// later releases only after one given no delay), so each later press is stamped from the
// release as the program got it. The buttons are pressed in turn, one a click. Given `then`, the
// presses after the first land there in the screen on view, not where the first did.
void multiClick(testing::Quiz &quiz, QPoint global, int clicks, int apart,
                const QList<Qt::MouseButton> &buttons = {Qt::LeftButton}, QPoint then = {})
{
    const ReleaseClock clock;
    for (int n = 0; n < clicks && showing(quiz); ++n) {
        QWindow *window = showing(quiz)->windowHandle();
        if (n > 0)
            QTest::lastMouseTimestamp = int(clock.releasedAt);
        const QPoint point = n > 0 && !then.isNull() ? then : window->mapFromGlobal(global);
        const Qt::MouseButton button = buttons.at(n % buttons.size());
        QTest::mousePress(window, button, Qt::NoModifier, point, n > 0 ? apart : -1);
        QTest::mouseRelease(window, button, Qt::NoModifier, point, 10);
    }
}

// Points of a control's box a player may click: its middle, near its top-left corner, the middle
// of its top edge and near its bottom-right corner.
QList<std::pair<const char *, QPoint>> pointsOf(QRect box)
{
    const int in = 3;
    return {{"middle", box.center()},
            {"top-left", box.topLeft() + QPoint(in, in)},
            {"top", QPoint(box.center().x(), box.top() + in)},
            {"bottom-right", box.bottomRight() - QPoint(in, in)}};
}

// What a screen on view shows of a click it should not have had: a question its verdict, its
// counts, its options greyed; the statistics their totals. Empty where it is as it first appeared.
QString answered(testing::Quiz &quiz, const key::Screen &entry)
{
    if (entry.kind == QLatin1String("statistics")) {
        QStringList shown;
        for (const key::Total &total : entry.totals)
            if (const QString text = quiz.screen(entry.id()).control<QLabel>(latin1(total.name)).text(); !text.isEmpty())
                shown << QStringLiteral("%1 shows \"%2\"").arg(total.name, text);
        return shown.join(QStringLiteral(", "));
    }
    if (!entry.isQuestion())
        return {};
    screens::QuestionScreen &question = quiz.question(entry.id());
    QStringList what;
    const QString verdict = question.control<QLabel>(latin1(entry.verdict)).text();
    if (!verdict.isEmpty())
        what << QStringLiteral("says \"%1\"").arg(verdict);
    if (question.rightCount() != 0 || question.wrongCount() != 0)
        what << QStringLiteral("counted %1 right, %2 wrong").arg(question.rightCount()).arg(question.wrongCount());
    for (const key::Control &option : entry.options)
        if (!question.control(latin1(option.name)).isEnabled())
            what << option.name + QStringLiteral(" greyed");
    return what.join(QStringLiteral(", "));
}

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    // Everything else takes its screens from one or the other: they must agree, row by row.
    void theChainAndTheAnswerKeyListTheSameScreens()
    {
        const auto chain = screens::chain();
        const QList<key::Screen> &entries = key::screens();
        QStringList problems;
        QStringList chainNames;
        for (const screens::ScreenKind &row : chain)
            chainNames << QString::fromLatin1(std::visit([](const auto &each) { return each.screen.name; }, row));
        for (std::size_t slot = 0; slot < chain.size(); ++slot) {
            const QString name = chainNames.at(qsizetype(slot));
            if (std::ranges::none_of(entries, [&](const key::Screen &entry) { return entry.name == name; }))
                problems << QStringLiteral("the chain has %1 that the answer key lacks: add its entry to "
                                           "tests/answer-key.json")
                                .arg(shown(name, QString::fromLatin1(testing::kindName(chain[slot]))));
        }
        for (qsizetype n = 0; n < entries.size(); ++n)
            if (!chainNames.contains(entries.at(n).name))
                problems << QStringLiteral("the answer key's entry %1 is %2, which the chain lacks: add its row to "
                                           "screens/tables.cpp, or remove the entry from tests/answer-key.json")
                                .arg(n + 1)
                                .arg(shown(entries.at(n).name, entries.at(n).kind));
        // Once both list the same screens, each in its place and of its kind.
        if (problems.isEmpty())
            for (qsizetype n = 0; n < entries.size(); ++n) {
                const QString kind = QString::fromLatin1(testing::kindName(chain[std::size_t(n)]));
                if (entries.at(n).name != chainNames.at(n) || entries.at(n).kind != kind)
                    problems << QStringLiteral("the answer key's entry %1 is %2 but the chain's row %1 is %3: list "
                                               "the screens in the same order, of the same kinds, in "
                                               "tests/answer-key.json and screens/tables.cpp")
                                    .arg(n + 1)
                                    .arg(shown(entries.at(n).name, entries.at(n).kind), shown(chainNames.at(n), kind));
            }
        // What the tests take for a picture question is what the chain draws as pictures.
        if (problems.isEmpty())
            for (const key::Screen &entry : entries)
                for (const key::Control &option : entry.options) {
                    const ui::ControlRecord *record = ui::recordOf(screens::description(entry.id()).controls,
                                                                   option.name.toStdString());
                    if (record && option.picture != (record->kind == ui::Kind::Picture))
                        problems << QStringLiteral("%1: the option %2 is %3 in the chain but %4 in the answer key: mark it "
                                                   "\"picture\": true in tests/answer-key.json only if it is a picture")
                                        .arg(entry.where(), option.name,
                                             record->kind == ui::Kind::Picture ? QStringLiteral("a picture") : QStringLiteral("a button"),
                                             option.picture ? QStringLiteral("a picture") : QStringLiteral("not a picture"));
                }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void startsWithTheTitleScreenOnly()
    {
        testing::Quiz quiz;
        quiz.start();
        QCOMPARE(testing::visibleScreens(), QStringList{key::title().name});
        for (const key::Screen &entry : key::screens().mid(1))
            QVERIFY2(!testing::Quiz::made(entry.name), qPrintable(entry.where()));
    }

    void theArrowCreatesTheNextScreenShowsItThenHidesTheCurrentOne()
    {
        QUIZ_FAIL_ON_EXCEPTION({
            const key::Screen &next = key::after(key::title());
            testing::Quiz quiz;
            app::Screen &title = quiz.start();
            ShowHideLog log;
            qApp->installEventFilter(&log);
            play::click(title, latin1(key::title().forward.name));
            qApp->removeEventFilter(&log);

            QVERIFY(testing::Quiz::made(next.name));
            QVERIFY(!testing::Quiz::made(key::after(next).name));
            QCOMPARE(log.events, (QStringList{QStringLiteral("show ") + next.name, QStringLiteral("hide ") + key::title().name}));
            QCOMPARE(testing::visibleScreens(), QStringList{next.name});
        })
    }

    void everyForwardControlLeadsOnAndTheStopSignEnds()
    {
        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            quiz.start();
            const QList<key::Screen> &entries = key::screens();
            for (qsizetype n = 0; n + 1 < entries.size(); ++n) {
                const key::Screen &next = entries.at(n + 1);
                QVERIFY2(notShowing(entries.at(n)).isEmpty(), notShowing(entries.at(n)));
                play::click(quiz.screen(entries.at(n).id()), latin1(entries.at(n).forward.name));
                QVERIFY2(QTest::qWaitForWindowExposed(&quiz.screen(next.id())), qPrintable(next.where()));
                QCOMPARE(testing::visibleScreens(), QStringList{next.name});
                QVERIFY(!quiz.exitStatus);
            }
            // Never showing the totals does not keep the quiz from ending.
            play::click(quiz.screen(key::statistics().id()), latin1(key::statistics().forward.name));
            QCOMPARE(quiz.exitStatus, std::optional<int>(0));
            QVERIFY(testing::visibleScreens().isEmpty());
        })
    }

    // The next screen's forward control, stop sign or an option lies under the arrow just
    // clicked: the rest of a double- or triple-click must not act there, a click a double-click
    // interval later must. Where the key's boxes put nothing there, a row says which case it could
    // not make and checks what it still can.
    void aMultiClickOnAnArrowMovesOnOnce_data()
    {
        // Places in the answer key: the screen clicked on and the one that must be on view
        // after, as it first appeared; -1 for none, the program ended.
        QTest::addColumn<int>("screen");
        QTest::addColumn<QPoint>("point"); // in the screen clicked on
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("apart");
        QTest::addColumn<int>("shown");
        // Where the presses after the first land in the screen on view then; none for the same
        // place as the first.
        QTest::addColumn<QPoint>("then");
        // The case a row cannot make in this layout, said as it runs.
        QTest::addColumn<QString>("unmade");
        const QList<key::Screen> &entries = key::screens();
        const int last = int(entries.size()) - 1;
        for (int n = 0; n < last; ++n)
            for (const auto &[where, point] : pointsOf(entries.at(n).forward.box))
                QTest::addRow("double-click on the %s of %s's arrow", where, qPrintable(entries.at(n).where()))
                    << n << point << 2 << 80 << n + 1 << QPoint() << QString();
        // The first question's, and the last question's, whose next screen is the statistics.
        int firstQuestion = 0;
        QUIZ_FAIL_ON_EXCEPTION(firstQuestion = int(entries.indexOf(key::first(key::Role::Question)));)
        const QPoint firstArrow = entries.at(firstQuestion).forward.box.center();
        // On the last question, where its arrow lies over the statistics screen's stop sign: the
        // rest of a multi-click there must not end the quiz, a click an interval later must.
        const key::Screen &beforeStop = entries.at(last - 1);
        const key::Screen &statistics = entries.at(last);
        QRect overStop;
        QUIZ_FAIL_ON_EXCEPTION(overStop = key::overNext(beforeStop, beforeStop.forward.box, statistics.forward.box);)
        const QPoint lastArrow = overStop.isEmpty() ? beforeStop.forward.box.center() : overStop.center();
        const QString noOverlap = QStringLiteral("%1's arrow lies over no part of %2's stop sign (answer key boxes): ")
                                      .arg(beforeStop.name, statistics.name);
        const QString unmadeTriple =
            overStop.isEmpty() ? noOverlap + QStringLiteral("the triple-click is made on the arrow's middle and checks "
                                                            "that it acts on nothing of %1, not that it leaves the stop "
                                                            "sign alone")
                                                 .arg(statistics.name)
                               : QString();
        QTest::addRow("triple-click on %s", qPrintable(entries.at(firstQuestion).where()))
            << firstQuestion << firstArrow << 3 << 80 << firstQuestion + 1 << QPoint() << QString();
        QTest::addRow("triple-click on %s", qPrintable(beforeStop.where()))
            << last - 1 << lastArrow << 3 << 80 << last << QPoint() << unmadeTriple;
        // At a slow player's pace: the third press is far from the first, but each one is within
        // the double-click interval of the press before, so the desktop counts one click.
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        const int slow = interval * 3 / 4 - 10;
        QTest::addRow("slow triple-click on %s", qPrintable(entries.at(firstQuestion).where()))
            << firstQuestion << firstArrow << 3 << slow << firstQuestion + 1 << QPoint() << QString();
        QTest::addRow("slow triple-click on %s", qPrintable(beforeStop.where()))
            << last - 1 << lastArrow << 3 << slow << last << QPoint() << unmadeTriple;
        QTest::addRow("double-click a moment short of the interval on %s", qPrintable(entries.at(last - 2).where()))
            << last - 2 << entries.at(last - 2).forward.box.center() << 2 << interval - 20 << last - 1 << QPoint()
            << QString();
        // On the title's arrow where an option of the screen after it lies under it: the rest of
        // the double-click must not answer it.
        const key::Screen &title = entries.at(0);
        const key::Screen &afterTitle = entries.at(1);
        QRect overOption;
        for (const key::Control &each : afterTitle.options) {
            QUIZ_FAIL_ON_EXCEPTION(overOption = key::overNext(title, title.forward.box, each.box);)
            if (!overOption.isEmpty())
                break;
        }
        QTest::addRow("double-click a moment short of the interval on %s's arrow, over an option of the next",
                      qPrintable(title.where()))
            << 0 << (overOption.isEmpty() ? pointsOf(title.forward.box).at(2).second : overOption.center()) << 2
            << interval - 20 << 1 << QPoint()
            << (overOption.isEmpty() ? QStringLiteral("%1's arrow lies over none of %2's options (answer key boxes): the "
                                                      "double-click is made on the top of the arrow and checks that it "
                                                      "acts on nothing of %2, not that it leaves an option alone")
                                           .arg(title.name, afterTitle.name)
                                     : QString());
        QTest::newRow("two clicks a double-click interval apart") << firstQuestion << firstArrow << 2 << interval
                                                                  << firstQuestion + 2 << QPoint() << QString();
        // Where the stop sign lies elsewhere, the later click goes to it there: a click after the
        // interval must still act.
        QTest::addRow("on %s, the stop sign a double-click interval later", qPrintable(beforeStop.where()))
            << last - 1 << lastArrow << 2 << interval << -1
            << (overStop.isEmpty() ? statistics.forward.box.center() : QPoint())
            << (overStop.isEmpty() ? noOverlap + QStringLiteral("the click an interval later is made on the stop "
                                                                "sign's middle, not where the first one was")
                                   : QString());
    }

    void aMultiClickOnAnArrowMovesOnOnce()
    {
        QFETCH(int, screen);
        QFETCH(QPoint, point);
        QFETCH(int, clicks);
        QFETCH(int, apart);
        QFETCH(int, shown);
        QFETCH(QPoint, then);
        QFETCH(QString, unmade);
        if (!unmade.isEmpty())
            qInfo("%s", qPrintable(unmade));
        QUIZ_FAIL_ON_EXCEPTION({
            const QList<key::Screen> &entries = key::screens();
            const key::Screen &clicked = entries.at(screen);
            testing::Quiz quiz;
            app::Screen &first = quiz.showAlone(clicked.id());
            multiClick(quiz, first.mapToGlobal(point), clicks, apart, {Qt::LeftButton}, then);
            if (shown < 0) {
                QCOMPARE(quiz.exitStatus, std::optional<int>(0));
                return;
            }
            QVERIFY(!quiz.exitStatus);
            QCOMPARE(testing::visibleScreens(), QStringList{entries.at(shown).name});
            if (shown + 1 < entries.size())
                QVERIFY2(!testing::Quiz::made(entries.at(shown + 1).name), qPrintable(entries.at(shown + 1).where()));
            const QString touched = answered(quiz, entries.at(shown));
            QVERIFY2(touched.isEmpty(), qPrintable(entries.at(shown).where() + QStringLiteral(": ") + touched));
        })
    }

    // The desktop makes a multi-click of one button's presses alone: a left click right after a
    // right one, in the same place, is a click of its own.
    void aLeftClickRightAfterARightOneActs()
    {
        QUIZ_FAIL_ON_EXCEPTION({
            const key::Screen &title = key::title();
            testing::Quiz quiz;
            app::Screen &shown = quiz.showAlone(title.id());
            multiClick(quiz, shown.mapToGlobal(title.forward.box.center()), 2, 150, {Qt::RightButton, Qt::LeftButton});
            QCOMPARE(testing::visibleScreens(), QStringList{key::after(title).name});
        })
    }

    // A multi-click keeps the pointer in one place: a quick click elsewhere is a click of its own,
    // such as a picture answer and at once the arrow.
    void aQuickClickElsewhereActs()
    {
        QUIZ_FAIL_ON_EXCEPTION({
            const key::Screen &pictures = key::first(key::Role::PictureQuestion);
            const key::Screen &next = key::after(pictures);
            testing::Quiz quiz;
            app::Screen &shown = quiz.showAlone(pictures.id());
            QWindow *window = shown.windowHandle();
            const ReleaseClock clock;
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, pictures.rightOption().box.center());
            QTest::lastMouseTimestamp = int(clock.releasedAt);
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, pictures.forward.box.center(), 80);
            QCOMPARE(shown.control<QLabel>(latin1(pictures.verdict)).text(), key::verdictWord(true));
            QCOMPARE(testing::visibleScreens(), QStringList{next.name});
        })
    }

    // Keys are never a second click: the move-on key acts at once on a screen a click brought.
    void aKeyRightAfterAClickActs()
    {
        QUIZ_FAIL_ON_EXCEPTION({
            const key::Screen &second = key::after(key::title());
            testing::Quiz quiz;
            play::click(quiz.start(), latin1(key::title().forward.name));
            QTest::keyClick(quiz.screen(second.id()).windowHandle(), Qt::Key_PageDown);
            QCOMPARE(testing::visibleScreens(), QStringList{key::after(second).name});
        })
    }

    void eachScreenHasOneInstance()
    {
        QUIZ_FAIL_ON_EXCEPTION({
            // A screen some moves into the game, made before the player gets there.
            const QList<key::Screen> &entries = key::screens();
            const qsizetype middle = entries.size() / 2;
            const key::Screen &entry = entries.at(middle);
            testing::Quiz quiz;
            app::Screen &first = quiz.screen(entry.id());
            QCOMPARE(&quiz.screen(entry.id()), &first);
            quiz.start();
            for (qsizetype n = 0; n < middle; ++n) {
                QVERIFY2(notShowing(entries.at(n)).isEmpty(), notShowing(entries.at(n)));
                play::click(quiz.screen(entries.at(n).id()), latin1(entries.at(n).forward.name));
            }
            QCOMPARE(&quiz.screen(entry.id()), &first);
            QVERIFY(first.isVisible());
            int windows = 0;
            for (QWidget *window : qApp->topLevelWidgets())
                windows += window->objectName() == entry.name;
            QCOMPARE(windows, 1);
        })
    }

    void aHiddenScreenKeepsItsState()
    {
        QUIZ_FAIL_ON_EXCEPTION({
            const QList<key::Screen> &entries = key::screens();
            const key::Screen &question = key::first(key::Role::QuestionWithOptions);
            const qsizetype at = entries.indexOf(question);
            const key::Screen &before = entries.at(at - 1);
            const key::Screen &after = key::after(question);
            testing::Quiz quiz;
            quiz.start();
            for (qsizetype n = 0; n < at; ++n) {
                QVERIFY2(notShowing(entries.at(n)).isEmpty(), notShowing(entries.at(n)));
                play::click(quiz.screen(entries.at(n).id()), latin1(entries.at(n).forward.name));
            }
            app::Screen &shown = quiz.screen(question.id());
            play::click(shown, latin1(question.wrongOptions().back().name));
            play::click(shown, latin1(question.forward.name));
            // A hidden screen gives back its window once the next one is on view; the state stays.
            QVERIFY(!shown.isVisible());
            QVERIFY(shown.testAttribute(Qt::WA_WState_Created));
            testing::runIdle(50);
            QVERIFY(!shown.testAttribute(Qt::WA_WState_Created));
            QVERIFY(!quiz.screen(before.id()).testAttribute(Qt::WA_WState_Created));
            QVERIFY(quiz.screen(after.id()).testAttribute(Qt::WA_WState_Created));
            QCOMPARE(quiz.question(question.id()).wrongCount(), 1);
            QCOMPARE(quiz.question(question.id()).rightCount(), 0);
            QCOMPARE(shown.control<QLabel>(latin1(question.verdict)).text(), key::verdictWord(false));
            for (const key::Control &option : question.options)
                QVERIFY2(!shown.control(latin1(option.name)).isEnabled(), qPrintable(option.name));
        })
    }

    // However fast the player moves on, every hidden screen gives back its window once the
    // loop is idle, even one hidden before it drew anything; the one on view keeps its own.
    void movingOnFasterThanTheScreensDrawLeavesOneWindow()
    {
        QUIZ_FAIL_ON_EXCEPTION({
            const key::Screen &title = key::title();
            const key::Screen &second = key::after(title);
            const key::Screen &third = key::after(second);
            testing::Quiz quiz;
            quiz.start();
            quiz.registry.moveOn(title.id());
            quiz.registry.moveOn(second.id());
            QCOMPARE(testing::visibleScreens(), QStringList{third.name});
            testing::runIdle(50);
            QVERIFY(!quiz.screen(title.id()).testAttribute(Qt::WA_WState_Created));
            QVERIFY(!quiz.screen(second.id()).testAttribute(Qt::WA_WState_Created));
            QVERIFY(quiz.screen(third.id()).testAttribute(Qt::WA_WState_Created));
            QVERIFY(quiz.screen(third.id()).isVisible());
        })
    }

    void movingOnUnansweredLeavesTheQuestionOpen()
    {
        QUIZ_FAIL_ON_EXCEPTION({
            // Options a player never touched stay enabled: a question that has some.
            const QList<key::Screen> &entries = key::screens();
            const key::Screen &question = key::first(key::Role::QuestionWithOptions);
            const qsizetype at = entries.indexOf(question);
            testing::Quiz quiz;
            quiz.start();
            for (qsizetype n = 0; n <= at; ++n) {
                QVERIFY2(notShowing(entries.at(n)).isEmpty(), notShowing(entries.at(n)));
                play::click(quiz.screen(entries.at(n).id()), latin1(entries.at(n).forward.name));
            }
            const app::Screen &shown = quiz.screen(question.id());
            QCOMPARE(quiz.question(question.id()).rightCount(), 0);
            QCOMPARE(quiz.question(question.id()).wrongCount(), 0);
            QVERIFY(shown.control<QLabel>(latin1(question.verdict)).text().isEmpty());
            for (const key::Control &option : question.options)
                QVERIFY2(shown.control(latin1(option.name)).isEnabled(), qPrintable(option.name));
        })
    }

    void windowSettings_data() { key::addScreenRows(); }

    void windowSettings()
    {
        QFETCH(QString, screen);
        const key::Screen &entry = key::named(screen);
        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            const app::Screen &window = quiz.showAlone(entry.id());
            QCOMPARE(window.windowTitle(), QStringLiteral("~Quizarria~"));
            QCOMPARE(window.size(), entry.client);
            QCOMPARE(window.minimumSize(), entry.client);
            QCOMPARE(window.maximumSize(), entry.client);
            QVERIFY(!window.windowIcon().isNull());
            QCOMPARE(window.windowIcon().availableSizes(), (QList<QSize>{{32, 32}, {16, 16}}));
            const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
            QVERIFY2((window.geometry().center() - centre).manhattanLength() <= 1, "not centred");
        })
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
        QCOMPARE(testing::visibleScreens(), QStringList{key::title().name});
        QUIZ_FAIL_ON_EXCEPTION(QVERIFY(!testing::Quiz::made(key::after(key::title()).name));)
    }

    void closingAWindowFromItsFrameEndsTheProgram()
    {
        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            play::click(quiz.start(), latin1(key::title().forward.name));
            QVERIFY(quiz.screen(key::after(key::title()).id()).close());
            QCOMPARE(quiz.exitStatus, std::optional<int>(0));
            QVERIFY(testing::visibleScreens().isEmpty());
        })
    }

    void noHandlerRunsOnceTheProgramEnds()
    {
        QUIZ_FAIL_ON_EXCEPTION({
            const key::Screen &question = key::first(key::Role::QuestionWithOptions);
            testing::Quiz quiz;
            app::Screen &shown = quiz.showAlone(question.id());
            auto &option = shown.control<QAbstractButton>(latin1(question.rightOption().name));
            quiz.registry.endProgram();
            option.click();
            QCOMPARE(quiz.question(question.id()).rightCount(), 0);
            QVERIFY(shown.control<QLabel>(latin1(question.verdict)).text().isEmpty());
        })
    }
};

QUIZ_TEST_MAIN(TestNavigation)
#include "test_navigation.moc"
