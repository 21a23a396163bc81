// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole games from the title screen to the totals, and the totals' overflow. The screens, the
// answers and so the totals come from the answer key.
#include "tests/answerkey.h"
#include "tests/support.h"
#include "tools/play.h"

#include <QLabel>

#include <exception>
#include <optional>

namespace {

using testing::checkRow;

// One game, as patterns repeated over the questions: for each choice question in turn R
// (right), W (wrong) or - (skipped); on each typed question every attempt in order, R (the
// right reply), W (the key's wrong replies in turn) or C (cancelled).
struct Game {
    QString choices;
    QString typed;
};

QString verdictOf(app::Screen &window, const key::Screen &screen)
{
    return window.control<QLabel>(qPrintable(screen.verdict)).text();
}

// Answers a question as the game says, checking each verdict it promises; adds to the totals.
void answer(app::Screen &window, const key::Screen &screen, const Game &game, int choiceNumber,
            testing::Verdicts &totals)
{
    if (screen.isTyped()) {
        qsizetype wrongTurn = 0;
        for (const QChar attempt : game.typed) {
            std::optional<QString> reply;
            if (attempt == QLatin1Char('R'))
                reply = screen.rightReply;
            else if (attempt == QLatin1Char('W'))
                reply = screen.wrongReplies.at(wrongTurn++ % screen.wrongReplies.size());
            play::typeReply(window, reply);
            const bool right = attempt == QLatin1Char('R');
            (right ? totals.right : totals.wrong) += 1;
            QVERIFY2(verdictOf(window, screen) == key::verdictWord(right),
                     qPrintable(QStringLiteral("%1, attempt %2: '%3'").arg(screen.where(), attempt,
                                                                           verdictOf(window, screen))));
        }
        if (game.typed.isEmpty())
            QVERIFY2(verdictOf(window, screen).isEmpty(), qPrintable(screen.where()));
        return;
    }
    const QChar choice = game.choices.at(choiceNumber % game.choices.size());
    QString expected;
    if (choice != QLatin1Char('-')) {
        const bool right = choice == QLatin1Char('R');
        play::click(window, qPrintable(right ? screen.rightOption().name : screen.wrongOptions().last().name));
        (right ? totals.right : totals.wrong) += 1;
        expected = key::verdictWord(right);
    }
    QVERIFY2(verdictOf(window, screen) == expected,
             qPrintable(QStringLiteral("%1 says '%2', expected '%3'").arg(screen.where(), verdictOf(window, screen),
                                                                         expected)));
}

// Plays from the title screen to the statistics, which is left showing, by each screen's way
// on; gives back the answers it gave, counted by verdict.
testing::Verdicts playToTheTotals(testing::Quiz &quiz, const Game &game)
{
    testing::Verdicts totals;
    app::Screen &title = quiz.start();
    play::click(title, qPrintable(key::title().forward.name));
    int choiceNumber = 0;
    for (const key::Screen &screen : key::questions()) {
        app::Screen &window = quiz.screen(screen.id());
        if (!window.isVisible()) {
            QTest::qFail(qPrintable(screen.where() + QLatin1String(" is not showing after the screen before it")),
                         __FILE__, __LINE__);
            return totals;
        }
        answer(window, screen, game, screen.isChoice() ? choiceNumber++ : 0, totals);
        if (QTest::currentTestFailed())
            return totals;
        play::click(window, qPrintable(screen.forward.name));
    }
    return totals;
}

QString shown(testing::Quiz &quiz, const key::Total &total)
{
    return quiz.screen(key::statistics().id()).control<QLabel>(qPrintable(total.name)).text();
}

void compareTotal(testing::Quiz &quiz, const key::Total &total, const QString &expected)
{
    QVERIFY2(shown(quiz, total) == expected, qPrintable(QStringLiteral("%1 (%2) shows \"%3\", expected \"%4\"")
                                                            .arg(total.name, total.word, shown(quiz, total), expected)));
}

// Each total's label against what it should show after those answers, the key's "counts" telling
// which of them it adds up; nothing while the totals are not asked for.
void compareTotals(testing::Quiz &quiz, const std::optional<testing::Verdicts> &played)
{
    for (const key::Total &total : key::statistics().totals)
        compareTotal(quiz, total, played ? QString::number(testing::totalOf(total, *played)) : QString());
}

} // namespace

class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    void wholeGame_data()
    {
        QTest::addColumn<QString>("choices");
        QTest::addColumn<QString>("typed");
        QTest::newRow("all right") << "R" << "R";
        QTest::newRow("all skipped") << "-" << "";
        QTest::newRow("typed wrong, right, wrong, cancelled") << "R" << "WRWC";
        QTest::newRow("all wrong") << "W" << "W";
        QTest::newRow("a mix") << "WR-" << "WRR";
    }

    void wholeGame()
    {
        QFETCH(QString, choices);
        QFETCH(QString, typed);
        const key::Screen &statisticsEntry = key::statistics();
        checkRow([&] {
            testing::Quiz quiz;
            const testing::Verdicts played = playToTheTotals(quiz, {choices, typed});
            if (QTest::currentTestFailed())
                return;
            app::Screen &statistics = quiz.screen(statisticsEntry.id());
            QCOMPARE(testing::visibleScreens(), QStringList{statisticsEntry.name});

            // The words the totals are read with.
            QStringList words;
            for (const QLabel *label : statistics.findChildren<QLabel *>())
                words << label->text();
            for (const key::Total &total : statisticsEntry.totals)
                QVERIFY2(words.contains(total.word), qPrintable(total.word + QStringLiteral(" not among ") + words.join(QLatin1Char('|'))));

            compareTotals(quiz, std::nullopt);
            play::click(statistics, qPrintable(statisticsEntry.totalsButton.name));
            compareTotals(quiz, played);
            if (QTest::currentTestFailed())
                return;
            play::click(statistics, qPrintable(statisticsEntry.totalsButton.name));
            compareTotals(quiz, played);
            if (QTest::currentTestFailed())
                return;

            play::click(statistics, qPrintable(statisticsEntry.forward.name));
            QCOMPARE(quiz.exitStatus, std::optional<int>(0));
        });
    }

    void screensNeverShownAreCountedAsZero()
    {
        checkRow([] {
            testing::Quiz quiz;
            const key::Screen &statistics = key::statistics();
            app::Screen &window = quiz.showAlone(statistics.id());
            play::click(window, qPrintable(statistics.totalsButton.name));
            compareTotals(quiz, testing::Verdicts{});
            if (QTest::currentTestFailed())
                return;
            for (const key::Screen &screen : key::questions()) {
                QVERIFY2(testing::Quiz::made(screen.name), qPrintable(screen.where()));
                QVERIFY2(!quiz.screen(screen.id()).isVisible(), qPrintable(screen.where()));
            }
        });
    }

    void aSumBeyondTheLimitStopsWithAnOverflow_data()
    {
        QTest::addColumn<bool>("right");
        QTest::newRow("right answers") << true;
        QTest::newRow("wrong answers") << false;
    }

    // A typed question holds a count at the edge, as only one can: every attempt there counts.
    // Answering a choice question then takes the sum past it. The totals are written in the
    // order the key lists them: those before the one that overflowed show their counts, it and
    // those after it nothing.
    void aSumBeyondTheLimitStopsWithAnOverflow()
    {
        QFETCH(bool, right);
        checkRow([&] {
            const key::Screen *typed = &key::first(key::Role::TypedQuestion);
            const key::Screen *choice = &key::first(key::Role::QuestionWithOptions);
            testing::Quiz quiz;
            quiz::Tally &edge = screens::TallyAccess::of(quiz.question(typed->id()));
            (right ? edge.rightCount : edge.wrongCount) = 32767;
            app::Screen &window = quiz.showAlone(choice->id());
            play::click(window, qPrintable(right ? choice->rightOption().name : choice->wrongOptions().first().name));
            QCOMPARE(verdictOf(window, *choice), key::verdictWord(right));

            const key::Screen &statistics = key::statistics();
            play::click(quiz.showAlone(statistics.id()), qPrintable(statistics.totalsButton.name));

            QCOMPARE(testing::fatalMessages().size(), 1);
            QVERIFY(testing::fatalMessages().first().contains(QStringLiteral("Desbordamiento")));
            const testing::Verdicts played{right ? 32768 : 0, right ? 0 : 32768};
            bool overflowed = false;
            for (const key::Total &total : statistics.totals) {
                const int number = testing::totalOf(total, played); // throws for any total it cannot count
                overflowed = overflowed || number > 32767;
                compareTotal(quiz, total, overflowed ? QString() : QString::number(number));
            }
            QVERIFY2(overflowed, "no total of the key counts the answers that overflowed");
        });
    }
};

QUIZ_TEST_MAIN(TestStatistics)
#include "test_statistics.moc"
