// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Playing with the keyboard alone: keys go to whichever window has the focus, as a player's do.
#include "tests/support.h"
#include "screens/tables.h"
#include "tools/play.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstring>

using app::ScreenId;

namespace {

// The number key of the right option, or of another one.
Qt::Key numberKey(const screens::ChoiceQuestion &question, bool right)
{
    const auto &options = question.options;
    const auto at = std::ranges::find_if(options, [&](const char *option) { return (std::strcmp(option, question.right) == 0) == right; });
    return static_cast<Qt::Key>(Qt::Key_1 + (at - options.begin()));
}

// Presses a key on the window that has the keyboard focus, which must be the one expected.
bool keyOn(app::Screen &expected, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWindow *focused = QGuiApplication::focusWindow();
    if (focused != expected.windowHandle()) {
        qWarning("the keyboard focus is on %s, not %s", focused ? qPrintable(focused->objectName()) : "nothing",
                 qPrintable(expected.objectName()));
        return false;
    }
    QTest::keyClick(focused, key, modifiers);
    return true;
}

// Answers the dialog once the key about to be pressed has opened it (a key press lets pending
// events run before the key's release opens it). Gives up after a while: the counts then fail.
void replyInDialog(const QString &reply, int triesLeft = 300)
{
    QTimer::singleShot(10, [reply, triesLeft] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (triesLeft > 0)
                replyInDialog(reply, triesLeft - 1);
            return;
        }
        // The screen's own keys must not act through its dialog.
        QTest::keyClick(dialog, Qt::Key_PageDown);
        QTest::keyClicks(dialog->findChild<QLineEdit *>(), reply);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
}

const char *firstInTabOrder(ScreenId id)
{
    if (const screens::ChoiceQuestion *question = screens::choiceQuestion(id))
        return question->screen.tabOrder.empty() ? nullptr : question->screen.tabOrder.front();
    return id == ScreenId::Form7 || id == ScreenId::Form10 ? "Command1" : nullptr;
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    // A whole game from the title screen to the totals, without the mouse.
    void wholeGame_data()
    {
        QTest::addColumn<QList<bool>>("answers"); // Form2 to Form9: right or wrong
        QTest::addColumn<QKeyCombination>("moveOn");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("wrong");

        const QList<bool> allRight(8, true);
        const QList<bool> allWrong(8, false);
        const QList<bool> mixed{true, false, false, true, true, false, true, false};
        QTest::newRow("all right, AvPág") << allRight << QKeyCombination(Qt::Key_PageDown) << "8" << "0";
        QTest::newRow("all wrong, AvPág") << allWrong << QKeyCombination(Qt::Key_PageDown) << "0" << "8";
        QTest::newRow("mixed, Alt+Right") << mixed << QKeyCombination(Qt::AltModifier, Qt::Key_Right) << "4" << "4";
    }

    void wholeGame()
    {
        QFETCH(QList<bool>, answers);
        QFETCH(QKeyCombination, moveOn);
        QFETCH(QString, right);
        QFETCH(QString, wrong);

        testing::Quiz quiz;
        quiz.start();
        for (int n = 1; n <= app::kScreenCount; ++n) {
            const auto id = static_cast<ScreenId>(n);
            app::Screen &screen = quiz.screen(id);
            QCOMPARE(testing::visibleScreens(), QStringList{QString::fromLatin1(screens::nameOf(id))});
            // Keys take nothing from the focus: the first button has it, or no control does.
            const char *first = firstInTabOrder(id);
            QCOMPARE(QApplication::focusWidget(), first ? &screen.control(first) : nullptr);

            if (const screens::ChoiceQuestion *question = screens::choiceQuestion(id)) {
                QVERIFY(keyOn(screen, numberKey(*question, answers.at(n - 2))));
            } else if (id == ScreenId::Form7) {
                replyInDialog(answers.at(n - 2) ? QStringLiteral("dentistas") : QStringLiteral("dentista"));
                QVERIFY(keyOn(screen, Qt::Key_Space));
                QCOMPARE(testing::visibleScreens(), QStringList{QStringLiteral("Form7")});
                // A window manager gives the focus back to the dialog's parent; none runs here.
                screen.activateWindow();
                QTRY_COMPARE(QGuiApplication::focusWindow(), screen.windowHandle());
            } else if (id == ScreenId::Form10) {
                QVERIFY(keyOn(screen, Qt::Key_Space));
                QCOMPARE(screen.control<QLabel>("Label3").text(), right);
                QCOMPARE(screen.control<QLabel>("Label4").text(), wrong);
            }
            if (id != ScreenId::Form1 && id != ScreenId::Form10) {
                const bool wasRight = answers.at(n - 2);
                QCOMPARE(quiz.question(id).rightCount(), wasRight ? 1 : 0);
                QCOMPARE(quiz.question(id).wrongCount(), wasRight ? 0 : 1);
            }
            QVERIFY(keyOn(screen, moveOn.key(), moveOn.keyboardModifiers()));
            QCoreApplication::processEvents();
        }
        QCOMPARE(quiz.exitStatus, std::optional<int>(0));
        QVERIFY(testing::visibleScreens().isEmpty());
    }

    // The move-on key on the last screen ends the program as the stop sign does, totals shown
    // or not.
    void moveOnKeyEndsTheProgramOnTheLastScreen()
    {
        testing::Quiz quiz;
        play::showAlone(quiz.registry, ScreenId::Form10);
        QVERIFY(keyOn(quiz.screen(ScreenId::Form10), Qt::Key_PageDown));
        QCOMPARE(quiz.exitStatus, std::optional<int>(0));
        QVERIFY(testing::visibleScreens().isEmpty());
        QVERIFY(testing::fatalMessages().isEmpty());
    }

    // Number keys choose options in the order of their numbers, not of their names; a number
    // with no option, and any number once answered, does nothing.
    void numberKeys_data()
    {
        QTest::addColumn<ScreenId>("screen");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("wrong");

        const Qt::KeyboardModifiers none = Qt::NoModifier;
        QTest::newRow("Form2 2") << ScreenId::Form2 << Qt::Key_2 << none << 1 << 0;
        QTest::newRow("Form2 4") << ScreenId::Form2 << Qt::Key_4 << none << 0 << 1;
        QTest::newRow("Form2 keypad 2") << ScreenId::Form2 << Qt::Key_2 << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1
                                        << 0;
        QTest::newRow("Form3 1") << ScreenId::Form3 << Qt::Key_1 << none << 1 << 0;
        QTest::newRow("Form4 1 is Command1") << ScreenId::Form4 << Qt::Key_1 << none << 1 << 0;
        QTest::newRow("Form4 2 is Command3") << ScreenId::Form4 << Qt::Key_2 << none << 0 << 1;
        QTest::newRow("Form4 has no 3") << ScreenId::Form4 << Qt::Key_3 << none << 0 << 0;
        QTest::newRow("Form5 2") << ScreenId::Form5 << Qt::Key_2 << none << 1 << 0;
        QTest::newRow("Form6 1 is Image1") << ScreenId::Form6 << Qt::Key_1 << none << 1 << 0;
        QTest::newRow("Form6 2 is Image3") << ScreenId::Form6 << Qt::Key_2 << none << 0 << 1;
        QTest::newRow("Form8 1 is Image1") << ScreenId::Form8 << Qt::Key_1 << none << 0 << 1;
        QTest::newRow("Form8 2 is Image2") << ScreenId::Form8 << Qt::Key_2 << none << 1 << 0;
        QTest::newRow("Form9 1") << ScreenId::Form9 << Qt::Key_1 << none << 0 << 1;
    }

    void numberKeys()
    {
        QFETCH(ScreenId, screen);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, right);
        QFETCH(int, wrong);

        testing::Quiz quiz;
        app::Screen &shown = quiz.showAlone(screen);
        screens::QuestionScreen &question = quiz.question(screen);

        QVERIFY(keyOn(shown, key, modifiers));
        QCOMPARE(question.rightCount(), right);
        QCOMPARE(question.wrongCount(), wrong);
        const bool answered = right + wrong > 0;
        QCOMPARE(shown.control<QLabel>("Label2").text(),
                 answered ? QString::fromLatin1(right ? "bien" : "mal") : QString());
        for (const char *option : screens::choiceQuestion(screen)->options)
            QCOMPARE(shown.control(option).isEnabled(), !answered);

        if (answered)
            for (const Qt::Key again : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4})
                QVERIFY(keyOn(shown, again));
        QCOMPARE(question.rightCount(), right);
        QCOMPARE(question.wrongCount(), wrong);
        QCOMPARE(testing::visibleScreens(), QStringList{QString::fromLatin1(screens::nameOf(screen))});
    }

    // Number keys mean nothing on a screen without options.
    void numberKeysDoNothingElsewhere()
    {
        testing::Quiz quiz;
        app::Screen &title = quiz.start();
        for (const Qt::Key key : {Qt::Key_1, Qt::Key_2})
            QVERIFY(keyOn(title, key));
        QCOMPARE(testing::visibleScreens(), QStringList{QStringLiteral("Form1")});
    }
};

QUIZ_TEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
