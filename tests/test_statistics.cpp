// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole games from the title screen to the totals, and the totals' overflow.
#include "tests/support.h"
#include "screens/tables.h"
#include "tools/play.h"

#include <QLabel>

using app::ScreenId;

namespace {

// Forward controls in the order of the chain.
const char *forwardOf(ScreenId id)
{
    switch (id) {
    case ScreenId::Form1: case ScreenId::Form2: case ScreenId::Form4: case ScreenId::Form10: return "Image2";
    default: return "Image4";
    }
}

// One game: for each choice screen R (right), W (wrong) or - (skipped), in the order Form2,
// Form3, Form4, Form5, Form6, Form8, Form9; and the typed attempts in order.
struct Game {
    const char *choices;
    std::vector<QString> typed;
};

// The option clicked for a right or a wrong answer on each choice screen.
const char *optionFor(ScreenId id, bool right)
{
    switch (id) {
    case ScreenId::Form2: return right ? "Command2" : "Command4";
    case ScreenId::Form3: return right ? "Command1" : "Command3";
    case ScreenId::Form4: return right ? "Command1" : "Command3";
    case ScreenId::Form5: return right ? "Command2" : "Command1";
    case ScreenId::Form6: return right ? "Image1" : "Image3";
    case ScreenId::Form8: return right ? "Image2" : "Image1";
    case ScreenId::Form9: return right ? "Command2" : "Command1";
    default: return nullptr;
    }
}

// Plays from the title screen to Form10, which is left showing.
void playTo10(testing::Quiz &quiz, const Game &game)
{
    app::Screen &title = quiz.start();
    play::click(title, forwardOf(ScreenId::Form1));
    const char *choice = game.choices;
    for (const ScreenId id : screens::questionScreens()) {
        app::Screen &screen = quiz.screen(id);
        QVERIFY(screen.isVisible());
        if (id == ScreenId::Form7) {
            for (const QString &reply : game.typed)
                play::typeReply(screen, reply);
        } else {
            if (*choice != '-')
                play::click(screen, optionFor(id, *choice == 'R'));
            ++choice;
        }
        play::click(screen, forwardOf(id));
    }
}

QString textOf(testing::Quiz &quiz, const char *label)
{
    return quiz.screen(ScreenId::Form10).control<QLabel>(label).text();
}

} // namespace

class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    void wholeGame_data()
    {
        QTest::addColumn<QString>("choices");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("wrong");
        QTest::newRow("all right") << "RRRRRRR" << QStringList{"dentistas"} << "8" << "0";
        QTest::newRow("all skipped") << "-------" << QStringList{} << "0" << "0";
        QTest::newRow("typed right once, wrong twice")
            << "RRRRRRR" << QStringList{"Dentistas", "dentistas", ""} << "8" << "2";
        QTest::newRow("all wrong") << "WWWWWWW" << QStringList{"dentista"} << "0" << "8";
        QTest::newRow("a mix") << "WR-WRWR" << QStringList{"x", "dentistas", "dentistas"} << "5" << "4";
    }

    void wholeGame()
    {
        QFETCH(QString, choices);
        QFETCH(QStringList, typed);
        QFETCH(QString, right);
        QFETCH(QString, wrong);
        testing::Quiz quiz;
        const QByteArray choiceCodes = choices.toLatin1();
        playTo10(quiz, {choiceCodes.constData(), {typed.begin(), typed.end()}});
        app::Screen &statistics = quiz.screen(ScreenId::Form10);
        QCOMPARE(testing::visibleScreens(), QStringList{QStringLiteral("Form10")});

        QVERIFY(textOf(quiz, "Label3").isEmpty());
        QVERIFY(textOf(quiz, "Label4").isEmpty());
        play::click(statistics, "Command1");
        QCOMPARE(textOf(quiz, "Label3"), right);
        QCOMPARE(textOf(quiz, "Label4"), wrong);
        play::click(statistics, "Command1");
        QCOMPARE(textOf(quiz, "Label3"), right);
        QCOMPARE(textOf(quiz, "Label4"), wrong);

        play::click(statistics, forwardOf(ScreenId::Form10));
        QCOMPARE(quiz.exitStatus, std::optional<int>(0));
    }

    void screensNeverShownAreCountedAsZero()
    {
        testing::Quiz quiz;
        play::showAlone(quiz.registry, ScreenId::Form10);
        play::click(quiz.screen(ScreenId::Form10), "Command1");
        QCOMPARE(textOf(quiz, "Label3"), QStringLiteral("0"));
        QCOMPARE(textOf(quiz, "Label4"), QStringLiteral("0"));
        for (const ScreenId id : screens::questionScreens()) {
            QVERIFY(quiz.registry.exists(id));
            QVERIFY(!quiz.screen(id).isVisible());
        }
    }

    void aSumBeyondTheLimitStopsWithAnOverflow_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("label3After");
        QTest::newRow("right answers") << true << QString();
        // The right answers are written before the wrong ones are added up.
        QTest::newRow("wrong answers") << false << QStringLiteral("0");
    }

    void aSumBeyondTheLimitStopsWithAnOverflow()
    {
        QFETCH(bool, right);
        QFETCH(QString, label3After);
        testing::Quiz quiz;
        quiz::Tally &typed = screens::TallyAccess::of(quiz.question(ScreenId::Form7));
        (right ? typed.rightCount : typed.wrongCount) = 32767;
        play::showAlone(quiz.registry, ScreenId::Form9);
        play::click(quiz.screen(ScreenId::Form9), optionFor(ScreenId::Form9, right));
        play::click(quiz.screen(ScreenId::Form9), forwardOf(ScreenId::Form9));

        play::click(quiz.screen(ScreenId::Form10), "Command1");

        QCOMPARE(testing::fatalMessages().size(), 1);
        QVERIFY(testing::fatalMessages().first().contains(QStringLiteral("Desbordamiento")));
        QCOMPARE(textOf(quiz, "Label3"), label3After);
        QVERIFY(textOf(quiz, "Label4").isEmpty());
    }
};

QUIZ_TEST_MAIN(TestStatistics)
#include "test_statistics.moc"
