// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Getting the next screen ready ahead: it never changes a pixel of what any screen draws, it
// waits for the showing screen's first frame and for idle time, and a player who moves on
// before it is done gets the right screen at once.
#include "tests/golden.h"
#include "tests/support.h"
#include "screens/tables.h"
#include "tools/shots.h"
#include "ui/warming.h"

#include <QAbstractEventDispatcher>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

namespace {

using app::ScreenId;

// What the event loop does when it has nothing else to do, once per call.
void idleOnce() { emit QAbstractEventDispatcher::instance()->aboutToBlock(); }

std::size_t controlsOf(ScreenId id) { return screens::description(id).controls.size(); }

// What these tests move through: the first question, shown alone, and the two screens after it.
struct ThreeScreens {
    ScreenId shown;
    ScreenId next;
    ScreenId afterNext;
};

ThreeScreens threeScreens()
{
    const key::Screen &question = key::first(key::Role::Question);
    const key::Screen &next = key::after(question);
    return {question.id(), next.id(), key::after(next).id()};
}

} // namespace

class WarmingTest : public QObject {
    Q_OBJECT

    std::map<QString, QImage> m_cold;
    QTemporaryDir m_coldFolder;

private slots:
    // Every screen as a fresh process draws it, before this one warms anything.
    void initTestCase()
    {
        QVERIFY(m_coldFolder.isValid());
        QProcess render;
        render.start(QStringLiteral(QUIZ_RENDER_SCREENS), {m_coldFolder.path()});
        QVERIFY(render.waitForFinished(120'000));
        QCOMPARE(render.exitStatus(), QProcess::NormalExit);
        QCOMPARE(render.exitCode(), 0);
    }

    // Runs first: nothing of this process is warm yet.
    void waitsForTheFirstFrameAndForIdleTime()
    {
        testing::Quiz quiz;
        app::Screen &title = quiz.screen(screens::titleScreen());
        const ScreenId next = *quiz.registry.nextAfter(screens::titleScreen());
        QVERIFY(!title.grab().isNull()); // painted while hidden, for a picture of it
        idleOnce();
        QCOMPARE(ui::warmingProgress(title).done, 0u);

        quiz.start();
        QCOMPARE(ui::warmingProgress(title).total, controlsOf(next));
        QCOMPARE(ui::warmingProgress(title).done, 0u);
        for (std::size_t step = 1; step <= controlsOf(next); ++step) {
            idleOnce();
            QCOMPARE(ui::warmingProgress(title).done, step);
        }
        idleOnce();
        QCOMPARE(ui::warmingProgress(title).done, controlsOf(next));
        QVERIFY(!testing::Quiz::made(QString::fromLatin1(screens::nameOf(next))));
    }

    // Moving on at once, half way and after the end of the warming.
    void movingOnGetsTheRightScreenAtOnce_data()
    {
        QTest::addColumn<int>("stepsFirst");
        QUIZ_FAIL_ON_EXCEPTION({
            const ScreenId next = threeScreens().next;
            QTest::newRow("before the first step") << 0;
            QTest::newRow("half way") << int(controlsOf(next)) / 2;
            QTest::newRow("when done") << int(controlsOf(next));
        })
    }

    void movingOnGetsTheRightScreenAtOnce()
    {
        QFETCH(int, stepsFirst);
        ThreeScreens three{};
        QUIZ_FAIL_ON_EXCEPTION(three = threeScreens();)
        testing::Quiz quiz;
        app::Screen &question = quiz.showAlone(three.shown);
        for (int step = 0; step < stepsFirst; ++step)
            idleOnce();

        quiz.registry.moveOn(three.shown);
        QCOMPARE(testing::visibleScreens(), QStringList{QString::fromLatin1(screens::nameOf(three.next))});
        app::Screen &next = quiz.screen(three.next);
        QVERIFY(QTest::qWaitForWindowExposed(&next));

        // The warming for the hidden screen never goes on; the one for the shown screen does.
        testing::runIdle(300);
        QCOMPARE(ui::warmingProgress(question).done, std::size_t(stepsFirst));
        QCOMPARE(ui::warmingProgress(next).done, controlsOf(three.afterNext));

        const QString problem =
            golden::mismatch(shots::pictureName(next.objectName()), next.grab().toImage(), golden::reviewFolder());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // With every screen's pictures, fonts, glyphs and button faces warmed, each draws pixel for
    // pixel as a process that warmed nothing drew it.
    void warmedScreensDrawAsColdOnes()
    {
        for (std::size_t n = 0; n < screens::chain().size(); ++n) {
            const ui::ScreenDescription &screen = screens::description(ScreenId{n});
            for (const ui::ControlRecord &control : screen.controls)
                ui::warm(screen, control);
        }
        const std::vector<shots::Shot> warm = shots::renderAll();
        const QStringList coldPictures = QDir(m_coldFolder.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
        QVERIFY(!warm.empty());
        QCOMPARE(warm.size(), std::size_t(coldPictures.size()));
        for (const shots::Shot &shot : warm) {
            const QImage cold(m_coldFolder.filePath(shot.name + QStringLiteral(".png")));
            QVERIFY2(!cold.isNull(), qPrintable(shot.name));
            const QImage a = cold.convertToFormat(QImage::Format_ARGB32);
            const QImage b = shot.image.convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(a == b, qPrintable(QStringLiteral("%1: %2 pixels differ beyond rounding")
                                            .arg(shot.name)
                                            .arg(golden::compare(a, b).differing)));
        }
    }
};

QUIZ_TEST_MAIN(WarmingTest)
#include "test_warming.moc"
