// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole games from the title screen to the totals, and the totals' overflow. The screens, the
// answers and so the totals come from the answer key.
#include "tests/answerkey.h"
#include "tests/support.h"
#include "tools/play.h"

#include <QLabel>

#include <exception>

namespace {

using testing::checkRow;

// One game, as patterns repeated over the questions: for each choice question in turn R
// (right), W (wrong) or - (skipped); on each typed question every attempt in order, R (the
// right reply), W (the key's wrong replies in turn) or C (cancelled).
struct Game {
    QString choices;
    QString typed;
};

struct Totals {
    int right = 0;
    int wrong = 0;
};

QString verdictOf(app::Screen &window, const key::Screen &screen)
{
    return window.control<QLabel>(qPrintable(screen.verdict)).text();
}

// Answers a question as the game says, checking each verdict it promises; adds to the totals.
void answer(app::Screen &window, const key::Screen &screen, const Game &game, int choiceNumber, Totals &totals)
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
// on; gives back the totals the game must show.
Totals playToTheTotals(testing::Quiz &quiz, const Game &game)
{
    Totals totals;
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

QString textOf(testing::Quiz &quiz, const QString &label)
{
    return quiz.screen(key::statistics().id()).control<QLabel>(qPrintable(label)).text();
}

QString rightTotal(testing::Quiz &quiz) { return textOf(quiz, key::statistics().rightTotal.name); }
QString wrongTotal(testing::Quiz &quiz) { return textOf(quiz, key::statistics().wrongTotal.name); }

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
            const Totals totals = playToTheTotals(quiz, {choices, typed});
            if (QTest::currentTestFailed())
                return;
            app::Screen &statistics = quiz.screen(statisticsEntry.id());
            QCOMPARE(testing::visibleScreens(), QStringList{statisticsEntry.name});

            // The words the totals are read with.
            QStringList words;
            for (const QLabel *label : statistics.findChildren<QLabel *>())
                words << label->text();
            QVERIFY2(words.contains(statisticsEntry.rightTotal.word), qPrintable(words.join(QLatin1Char('|'))));
            QVERIFY2(words.contains(statisticsEntry.wrongTotal.word), qPrintable(words.join(QLatin1Char('|'))));

            QVERIFY(rightTotal(quiz).isEmpty());
            QVERIFY(wrongTotal(quiz).isEmpty());
            play::click(statistics, qPrintable(statisticsEntry.totalsButton.name));
            QCOMPARE(rightTotal(quiz), QString::number(totals.right));
            QCOMPARE(wrongTotal(quiz), QString::number(totals.wrong));
            play::click(statistics, qPrintable(statisticsEntry.totalsButton.name));
            QCOMPARE(rightTotal(quiz), QString::number(totals.right));
            QCOMPARE(wrongTotal(quiz), QString::number(totals.wrong));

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
            QCOMPARE(rightTotal(quiz), QStringLiteral("0"));
            QCOMPARE(wrongTotal(quiz), QStringLiteral("0"));
            for (const key::Screen &screen : key::questions()) {
                QVERIFY2(testing::Quiz::made(screen.name), qPrintable(screen.where()));
                QVERIFY2(!quiz.screen(screen.id()).isVisible(), qPrintable(screen.where()));
            }
        });
    }

    void aSumBeyondTheLimitStopsWithAnOverflow_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("rightTotalAfter");
        QTest::newRow("right answers") << true << QString();
        // The right answers are written before the wrong ones are added up.
        QTest::newRow("wrong answers") << false << QStringLiteral("0");
    }

    // A typed question holds a count at the edge, as only one can: every attempt there counts.
    // Answering a choice question then takes the sum past it.
    void aSumBeyondTheLimitStopsWithAnOverflow()
    {
        QFETCH(bool, right);
        QFETCH(QString, rightTotalAfter);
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
            QCOMPARE(rightTotal(quiz), rightTotalAfter);
            QVERIFY(wrongTotal(quiz).isEmpty());
        });
    }
};

QUIZ_TEST_MAIN(TestStatistics)
#include "test_statistics.moc"
