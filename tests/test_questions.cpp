// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Answering the eight questions through their windows: counts, disabled options, verdicts.
#include "screens/typedscreen.h"
#include "screens/tables.h"
#include "tests/support.h"
#include "tools/play.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using app::ScreenId;

namespace {

struct Choice {
    ScreenId screen;
    QStringList options; // in the order of their numbers
    QString right;
};

// Written out here, not taken from the program's tables, so that a slip there shows.
const std::vector<Choice> kChoices{
    {ScreenId::Form2, {"Command1", "Command2", "Command3", "Command4"}, "Command2"},
    {ScreenId::Form3, {"Command1", "Command2", "Command3"}, "Command1"},
    {ScreenId::Form4, {"Command1", "Command3"}, "Command1"},
    {ScreenId::Form5, {"Command1", "Command2"}, "Command2"},
    {ScreenId::Form6, {"Image1", "Image3"}, "Image1"},
    {ScreenId::Form8, {"Image1", "Image2"}, "Image2"},
    {ScreenId::Form9, {"Command1", "Command2"}, "Command2"},
};

const Choice &choiceOf(ScreenId id)
{
    return *std::find_if(kChoices.begin(), kChoices.end(), [id](const Choice &choice) { return choice.screen == id; });
}

QString verdictOf(const app::Screen &screen) { return screen.control<QLabel>("Label2").text(); }

// What the dialog showed when it opened, seen from inside it.
struct DialogSeen {
    QString title;
    QString prompt;
    QString field;
    bool fieldIsSingleLine = false;
};

} // namespace

class TestQuestions : public QObject {
    Q_OBJECT
private slots:
    void choice_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<bool>("right");
        for (const Choice &choice : kChoices)
            for (const QString &option : choice.options)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(screens::nameOf(choice.screen), option)))
                    << static_cast<int>(choice.screen) << option << (option == choice.right);
    }

    void choice()
    {
        QFETCH(int, screen);
        QFETCH(QString, clicked);
        QFETCH(bool, right);
        testing::Quiz quiz;
        const auto id = static_cast<ScreenId>(screen);
        app::Screen &window = quiz.showAlone(id);
        QVERIFY(verdictOf(window).isEmpty());

        play::click(window, qPrintable(clicked));

        QCOMPARE(quiz.question(id).rightCount(), right ? 1 : 0);
        QCOMPARE(quiz.question(id).wrongCount(), right ? 0 : 1);
        QCOMPARE(verdictOf(window), right ? QStringLiteral("bien") : QStringLiteral("mal"));
        for (const QString &option : choiceOf(id).options)
            QVERIFY2(!window.control(qPrintable(option)).isEnabled(), qPrintable(option));

        // A second click anywhere on the options changes nothing.
        for (const QString &option : choiceOf(id).options)
            play::click(window, qPrintable(option));
        QCOMPARE(quiz.question(id).rightCount() + quiz.question(id).wrongCount(), 1);
        QCOMPARE(verdictOf(window), right ? QStringLiteral("bien") : QStringLiteral("mal"));
        QVERIFY(window.isVisible()); // answering does not move on
    }

    void illustrationsAndTheQuestionTakeNoAnswer_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("control");
        QTest::newRow("Form2 portrait") << int(ScreenId::Form2) << QStringLiteral("Image1");
        QTest::newRow("Form3 cover") << int(ScreenId::Form3) << QStringLiteral("Image2");
        QTest::newRow("Form5 portrait") << int(ScreenId::Form5) << QStringLiteral("Image1");
        QTest::newRow("Form9 question") << int(ScreenId::Form9) << QStringLiteral("Label1");
        QTest::newRow("Form6 question") << int(ScreenId::Form6) << QStringLiteral("Label1");
    }

    void illustrationsAndTheQuestionTakeNoAnswer()
    {
        QFETCH(int, screen);
        QFETCH(QString, control);
        testing::Quiz quiz;
        const auto id = static_cast<ScreenId>(screen);
        play::showAlone(quiz.registry, id);
        play::click(quiz.screen(id), qPrintable(control));
        QCOMPARE(quiz.question(id).rightCount() + quiz.question(id).wrongCount(), 0);
        QVERIFY(verdictOf(quiz.screen(id)).isEmpty());
    }

    void onForm6TheStillOnTopTakesTheClickWhereTheyOverlap()
    {
        testing::Quiz quiz;
        app::Screen &form6 = quiz.showAlone(ScreenId::Form6);
        const QRect strip = form6.control("Image1").geometry() & form6.control("Image3").geometry();
        QCOMPARE(strip, QRect(376, 176, 90, 300));
        play::clickAt(form6, strip.center());
        QCOMPARE(quiz.question(ScreenId::Form6).rightCount(), 1);
        QCOMPARE(verdictOf(form6), QStringLiteral("bien"));
    }

    void answeredPicturesKeepTheirLook_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("clicked");
        QTest::newRow("Form6") << int(ScreenId::Form6) << QStringLiteral("Image3");
        QTest::newRow("Form8") << int(ScreenId::Form8) << QStringLiteral("Image2");
    }

    void answeredPicturesKeepTheirLook()
    {
        QFETCH(int, screen);
        QFETCH(QString, clicked);
        testing::Quiz quiz;
        const auto id = static_cast<ScreenId>(screen);
        app::Screen &window = quiz.showAlone(id);
        QRect pictures;
        for (const QString &option : choiceOf(id).options)
            pictures |= window.control(qPrintable(option)).geometry();
        pictures &= window.rect();
        const QImage before = window.grab(pictures).toImage();
        play::click(window, qPrintable(clicked));
        QCOMPARE(window.grab(pictures).toImage(), before);
    }

    void pictureQuestionsHaveNothingThatTakesTheFocus_data()
    {
        QTest::addColumn<int>("screen");
        QTest::newRow("Form6") << int(ScreenId::Form6);
        QTest::newRow("Form8") << int(ScreenId::Form8);
    }

    void pictureQuestionsHaveNothingThatTakesTheFocus()
    {
        QFETCH(int, screen);
        testing::Quiz quiz;
        for (const QWidget *control : quiz.screen(static_cast<ScreenId>(screen)).findChildren<QWidget *>())
            QVERIFY2(control->focusPolicy() == Qt::NoFocus, qPrintable(control->objectName()));
    }

    void theFirstButtonHasTheFocus_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QStringList>("tabOrder");
        QTest::newRow("Form2") << int(ScreenId::Form2) << QStringList{"Command1", "Command2", "Command3", "Command4"};
        QTest::newRow("Form3") << int(ScreenId::Form3) << QStringList{"Command1", "Command2", "Command3"};
        QTest::newRow("Form4") << int(ScreenId::Form4) << QStringList{"Command1", "Command3"};
        QTest::newRow("Form5") << int(ScreenId::Form5) << QStringList{"Command1", "Command2"};
        QTest::newRow("Form7") << int(ScreenId::Form7) << QStringList{"Command1"};
        QTest::newRow("Form9") << int(ScreenId::Form9) << QStringList{"Command1", "Command2"};
        QTest::newRow("Form10") << int(ScreenId::Form10) << QStringList{"Command1"};
    }

    void theFirstButtonHasTheFocus()
    {
        QFETCH(int, screen);
        QFETCH(QStringList, tabOrder);
        testing::Quiz quiz;
        const auto id = static_cast<ScreenId>(screen);
        app::Screen &window = quiz.showAlone(id);
        QApplication::setActiveWindow(&window);
        QCOMPARE(window.focusWidget(), &window.control(qPrintable(tabOrder.first())));
        QStringList order;
        QWidget *each = window.focusWidget();
        do {
            order << each->objectName();
            each = each->nextInFocusChain();
            while (each->focusPolicy() == Qt::NoFocus || !each->isVisibleTo(&window) || each == &window)
                each = each->nextInFocusChain();
        } while (each != window.focusWidget());
        QCOMPARE(order, tabOrder);
    }

    void typedReply_data()
    {
        QTest::addColumn<std::optional<QString>>("reply");
        QTest::addColumn<bool>("right");
        QTest::newRow("the answer") << std::optional(QStringLiteral("dentistas")) << true;
        QTest::newRow("capital first letter") << std::optional(QStringLiteral("Dentistas")) << false;
        QTest::newRow("capitals") << std::optional(QStringLiteral("DENTISTAS")) << false;
        QTest::newRow("space before") << std::optional(QStringLiteral(" dentistas")) << false;
        QTest::newRow("space after") << std::optional(QStringLiteral("dentistas ")) << false;
        QTest::newRow("last letter missing") << std::optional(QStringLiteral("dentista")) << false;
        QTest::newRow("accent") << std::optional(QStringLiteral("dentístas")) << false;
        QTest::newRow("confirmed empty") << std::optional(QString()) << false;
        QTest::newRow("cancelled") << std::optional<QString>() << false;
    }

    void typedReply()
    {
        QFETCH(std::optional<QString>, reply);
        QFETCH(bool, right);
        testing::Quiz quiz;
        app::Screen &form7 = quiz.showAlone(ScreenId::Form7);

        DialogSeen seen;
        QTimer::singleShot(0, [&seen] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = {dialog->windowTitle(), dialog->labelText(), dialog->findChild<QLineEdit *>()->text(),
                    dialog->inputMode() == QInputDialog::TextInput};
        });
        play::typeReply(form7, reply);

        QCOMPARE(seen.title, QStringLiteral("ingresos"));
        QCOMPARE(seen.prompt, QStringLiteral("ingresa la respuesta"));
        QCOMPARE(seen.field, QString());
        QVERIFY(seen.fieldIsSingleLine);
        QCOMPARE(quiz.question(ScreenId::Form7).rightCount(), right ? 1 : 0);
        QCOMPARE(quiz.question(ScreenId::Form7).wrongCount(), right ? 0 : 1);
        QCOMPARE(verdictOf(form7), right ? QStringLiteral("bien") : QStringLiteral("mal"));
        QCOMPARE(dynamic_cast<screens::TypedScreen &>(form7).lastReply(), reply.value_or(QString()));
        QVERIFY(form7.control("Command1").isEnabled());
    }

    void everyTypedAttemptCounts()
    {
        testing::Quiz quiz;
        app::Screen &form7 = quiz.showAlone(ScreenId::Form7);
        play::typeReply(form7, QStringLiteral("Dentistas"));
        play::typeReply(form7, QStringLiteral("dentistas"));
        QCOMPARE(quiz.question(ScreenId::Form7).rightCount(), 1);
        QCOMPARE(quiz.question(ScreenId::Form7).wrongCount(), 1);
        QCOMPARE(verdictOf(form7), QStringLiteral("bien"));
        play::typeReply(form7, QStringLiteral("dentistas"));
        play::typeReply(form7, QStringLiteral("dentistas"));
        QCOMPARE(quiz.question(ScreenId::Form7).rightCount(), 3);
        play::typeReply(form7, std::nullopt);
        QCOMPARE(quiz.question(ScreenId::Form7).wrongCount(), 2);
        QCOMPARE(verdictOf(form7), QStringLiteral("mal"));
    }

    void aCounterAtItsLimitStopsWithAnOverflowAndKeepsItsValue_data()
    {
        QTest::addColumn<bool>("right");
        QTest::newRow("right answers") << true;
        QTest::newRow("wrong answers") << false;
    }

    void aCounterAtItsLimitStopsWithAnOverflowAndKeepsItsValue()
    {
        QFETCH(bool, right);
        testing::Quiz quiz;
        app::Screen &form7 = quiz.showAlone(ScreenId::Form7);
        play::typeReply(form7, right ? QStringLiteral("x") : QStringLiteral("dentistas")); // the other verdict
        const QString verdictBefore = verdictOf(form7);
        quiz::Tally &tally = screens::TallyAccess::of(quiz.question(ScreenId::Form7));
        (right ? tally.rightCount : tally.wrongCount) = 32767;
        const quiz::Tally before = tally;

        play::typeReply(form7, right ? QStringLiteral("dentistas") : QStringLiteral("x"));

        QCOMPARE(testing::fatalMessages().size(), 1);
        QVERIFY2(testing::fatalMessages().first().contains(QStringLiteral("Desbordamiento")),
                 qPrintable(testing::fatalMessages().first()));
        QCOMPARE(tally.rightCount, before.rightCount);
        QCOMPARE(tally.wrongCount, before.wrongCount);
        QCOMPARE(verdictOf(form7), verdictBefore);
    }
};

QUIZ_TEST_MAIN(TestQuestions)
#include "test_questions.moc"
