// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Playing with the keyboard alone: keys go to whichever window has the focus, as a player's do.
#include "tests/support.h"
#include "screens/tables.h"
#include "tools/play.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <stdexcept>
#include <string>

namespace {

QByteArray latin1(const QString &text) { return text.toLatin1(); }

// Presses a key on the window that has the keyboard focus, which must be the one expected.
bool keyOn(app::Screen &expected, QKeyCombination press)
{
    const Qt::Key key = press.key();
    const Qt::KeyboardModifiers modifiers = press.keyboardModifiers();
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

// A key as the window system sends it to the focused control, stamped on its clock (ms), which
// QTest's keys are not.
void sendKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, quint64 at, bool markedRepeat = false)
{
    QWidget *focused = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QVERIFY(focused);
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QKeySequence(key).toString().toLower();
    QKeyEvent event(type, key, modifiers, modifiers == Qt::NoModifier ? text : QString(), markedRepeat);
    event.setTimestamp(at);
    QApplication::sendEvent(focused, &event);
    QCoreApplication::processEvents();
}

// A key held down from `from` on, as X11 repeats it: every 33 ms a release and a press with one
// time stamp, some marked as a repeat and some not, as the toolkit reports them when the press
// comes a moment late. Returns the time of the last repeat.
quint64 repeat(Qt::Key key, Qt::KeyboardModifiers modifiers, quint64 from, int times)
{
    quint64 at = from + 300;
    for (int n = 0; n < times; ++n, at += 33) {
        sendKey(QEvent::KeyRelease, key, modifiers, at, n % 2 == 1);
        sendKey(QEvent::KeyPress, key, modifiers, at, n % 2 == 1);
    }
    return at;
}

// Where the top-row key of a digit lies, as X11 and Wayland name it: evdev's code plus 8.
quint32 topRowPlace(int digit) { return quint32(9 + digit); }

// The top-row key of a digit on a French (AZERTY) keyboard, as the window system sends it: what
// the key gives without Shift, and its place.
struct TopRowKey {
    Qt::Key key;
    QString text;
    quint32 place;
};

TopRowKey azertyKeyOf(int digit)
{
    static const QList<std::pair<Qt::Key, QString>> unshifted{
        {Qt::Key_Ampersand, QStringLiteral("&")},  {Qt::Key_Eacute, QStringLiteral("é")},
        {Qt::Key_QuoteDbl, QStringLiteral("\"")},  {Qt::Key_Apostrophe, QStringLiteral("'")},
        {Qt::Key_ParenLeft, QStringLiteral("(")},  {Qt::Key_Minus, QStringLiteral("-")},
        {Qt::Key_Egrave, QStringLiteral("è")},     {Qt::Key_Underscore, QStringLiteral("_")},
        {Qt::Key_Ccedilla, QStringLiteral("ç")}};
    if (digit < 1 || digit > unshifted.size())
        throw std::logic_error("no top-row key of " + std::to_string(digit));
    const auto &[key, text] = unshifted.at(digit - 1);
    return {key, text, topRowPlace(digit)};
}

// A key pressed and let go on a window as the window system hands it over, the key's place on
// the keyboard included; stamped by the caller, so that no press looks like a held key's repeat.
void pressAt(QWindow *window, quint64 at, Qt::Key key, Qt::KeyboardModifiers modifiers, quint32 place, const QString &text)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleExtendedKeyEvent(window, ulong(at + (type == QEvent::KeyRelease ? 50 : 0)), type, key,
                                                       modifiers, place, 0, 0, text);
    QWindowSystemInterface::flushWindowSystemEvents();
}

// A data row for each key that does what a screen's forward control does, in the QString column
// "forwardKey".
void addForwardKeyRows(const key::Screen &screen)
{
    QTest::addColumn<QString>("forwardKey");
    for (const QString &name : screen.forward.keys)
        QTest::newRow(qPrintable(name)) << name;
}

// Keys take nothing from the focus: the first button in the focus order has it, or no control.
QWidget *focusOnArrival(app::Screen &screen)
{
    const auto order = screens::description(screen.id()).tabOrder;
    return order.empty() ? nullptr : &screen.control(order.front());
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    // A whole game from the title screen to the totals, without the mouse, moving on with each
    // of the forward keys.
    void wholeGame_data()
    {
        QTest::addColumn<int>("answers"); // 0: all right, 1: all wrong, 2: right and wrong by turns
        QTest::addColumn<int>("forwardKey"); // which of the forward control's keys
        QTest::newRow("all right, first forward key") << 0 << 0;
        QTest::newRow("all wrong, first forward key") << 1 << 0;
        QTest::newRow("mixed, last forward key") << 2 << -1;
    }

    void wholeGame()
    {
        QFETCH(int, answers);
        QFETCH(int, forwardKey);

        const QList<key::Screen> questions = key::questions();
        const auto answersRight = [&](const key::Screen &question) {
            return answers == 0 || (answers == 2 && questions.indexOf(question) % 2 == 0);
        };
        int rightCount = 0;
        for (const key::Screen &question : questions)
            rightCount += answersRight(question);

        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            quiz.start();
            for (const key::Screen &entry : key::screens()) {
                app::Screen &screen = quiz.screen(entry.id());
                QVERIFY2(testing::visibleScreens() == QStringList{entry.name},
                         qPrintable(entry.where() + QStringLiteral(": showing ") +
                                    testing::visibleScreens().join(QStringLiteral(", "))));
                QVERIFY2(QApplication::focusWidget() == focusOnArrival(screen), qPrintable(entry.where()));

                const bool right = answersRight(entry);
                if (entry.isChoice()) {
                    const key::Control option = right ? entry.rightOption() : entry.wrongOptions().front();
                    QVERIFY(keyOn(screen, key::keyPress(option.key)));
                } else if (entry.isTyped()) {
                    replyInDialog(right ? entry.rightReply : entry.wrongReplies.front());
                    QVERIFY(keyOn(screen, key::keyPress(entry.replyButton.key)));
                    QCOMPARE(testing::visibleScreens(), QStringList{entry.name});
                    // A window manager gives the focus back to the dialog's parent; none runs here.
                    screen.activateWindow();
                    QTRY_COMPARE(QGuiApplication::focusWindow(), screen.windowHandle());
                } else if (entry == key::statistics()) {
                    QVERIFY(keyOn(screen, key::keyPress(entry.totalsButton.key)));
                    const testing::Verdicts played{rightCount, static_cast<int>(questions.size()) - rightCount};
                    for (const key::Total &total : entry.totals)
                        QCOMPARE(screen.control<QLabel>(latin1(total.name)).text(),
                                 QString::number(testing::totalOf(total, played)));
                }
                if (entry.isQuestion()) {
                    QVERIFY2(quiz.question(entry.id()).rightCount() == (right ? 1 : 0), qPrintable(entry.where()));
                    QVERIFY2(quiz.question(entry.id()).wrongCount() == (right ? 0 : 1), qPrintable(entry.where()));
                    QCOMPARE(screen.control<QLabel>(latin1(entry.verdict)).text(),
                             key::verdictWord(right));
                }
                const QStringList &keys = entry.forward.keys;
                QVERIFY2(!keys.isEmpty(), qPrintable(entry.where() + QStringLiteral(": no forward key")));
                QVERIFY(keyOn(screen, key::keyPress(forwardKey < 0 ? keys.back() : keys.at(forwardKey))));
                QCoreApplication::processEvents();
            }
            QCOMPARE(quiz.exitStatus, std::optional<int>(0));
            QVERIFY(testing::visibleScreens().isEmpty());
        })
    }

    // Each forward key on the last screen ends the program as the stop sign does.
    void forwardKeyEndsTheProgramOnTheLastScreen_data() { addForwardKeyRows(key::statistics()); }

    void forwardKeyEndsTheProgramOnTheLastScreen()
    {
        QFETCH(QString, forwardKey);
        QUIZ_FAIL_ON_EXCEPTION({
            testing::Quiz quiz;
            app::Screen &statistics = quiz.showAlone(key::statistics().id());
            QVERIFY(keyOn(statistics, key::keyPress(forwardKey)));
            QCOMPARE(quiz.exitStatus, std::optional<int>(0));
            QVERIFY(testing::visibleScreens().isEmpty());
            QVERIFY(testing::fatalMessages().isEmpty());
        })
    }

    // Each option's key, as the answer key gives it, chooses that option, right or wrong; once
    // answered, every number key does nothing; a number past the last option does nothing.
    // The keypad's number chooses as the other does.
    void numberKeys_data() { key::addRows(key::Role::QuestionWithOptions); }

    void numberKeys()
    {
        QFETCH(QString, screen);
        const key::Screen &entry = key::named(screen);
        QUIZ_FAIL_ON_EXCEPTION({
            QList<std::pair<QKeyCombination, const key::Control *>> presses;
            for (const key::Control &option : entry.options)
                presses.append({key::keyPress(option.key), &option});
            presses.append({key::keyPress(QStringLiteral("KP_") + entry.rightOption().key), &entry.rightOption()});
            presses.append({key::keyPress(QString::number(entry.options.size() + 1)), nullptr});

            for (const auto &[press, option] : presses) {
                const QString where = entry.where() + QStringLiteral(", key ") + QKeySequence(press).toString();
                testing::Quiz quiz;
                app::Screen &shown = quiz.showAlone(entry.id());
                screens::QuestionScreen &question = quiz.question(entry.id());
                const int right = option && option->right ? 1 : 0;
                const int wrong = option && !option->right ? 1 : 0;

                QVERIFY(keyOn(shown, press));
                QVERIFY2(question.rightCount() == right && question.wrongCount() == wrong, qPrintable(where));
                const QString verdict = option ? key::verdictWord(right) : QString();
                QVERIFY2(shown.control<QLabel>(latin1(entry.verdict)).text() == verdict, qPrintable(where));
                for (const key::Control &each : entry.options)
                    QVERIFY2(shown.control(latin1(each.name)).isEnabled() == !option, qPrintable(where + QStringLiteral(", ") + each.name));

                if (option)
                    for (const key::Control &again : entry.options)
                        QVERIFY(keyOn(shown, key::keyPress(again.key)));
                QVERIFY2(question.rightCount() == right && question.wrongCount() == wrong,
                         qPrintable(where + QStringLiteral(", counted again")));
                QCOMPARE(testing::visibleScreens(), QStringList{entry.name});
            }
        })
    }

    // The top-row keys choose by their place on any layout: on a French keyboard, whose top row
    // gives "&", "é", "\"", "'" without Shift and the digits with it, the key of each option's
    // number chooses that option. The key past the last option's, with Ctrl, or "&" where another
    // layout puts it, does nothing.
    void topRowKeysChooseByTheirPlace_data() { key::addRows(key::Role::QuestionWithOptions); }

    void topRowKeysChooseByTheirPlace()
    {
        QFETCH(QString, screen);
        const key::Screen &entry = key::named(screen);
        QUIZ_FAIL_ON_EXCEPTION({
            struct Press {
                QString what;
                Qt::Key key;
                Qt::KeyboardModifiers modifiers;
                quint32 place;
                QString text;
                const key::Control *chooses;
            };
            QList<Press> presses;
            for (const key::Control &option : entry.options) {
                const TopRowKey azerty = azertyKeyOf(option.key.toInt());
                presses.append({QStringLiteral("AZERTY ") + azerty.text, azerty.key, Qt::NoModifier, azerty.place,
                                azerty.text, &option});
            }
            const key::Control &right = entry.rightOption();
            const TopRowKey rightKey = azertyKeyOf(right.key.toInt());
            presses.append({QStringLiteral("AZERTY Shift+") + right.key, key::keyPress(right.key).key(), Qt::ShiftModifier,
                            rightKey.place, right.key, &right});
            const TopRowKey pastLast = azertyKeyOf(int(entry.options.size()) + 1);
            presses.append({QStringLiteral("AZERTY ") + pastLast.text + QStringLiteral(", past the last option"),
                            pastLast.key, Qt::NoModifier, pastLast.place, pastLast.text, nullptr});
            presses.append({QStringLiteral("AZERTY Ctrl+") + rightKey.text, rightKey.key, Qt::ControlModifier,
                            rightKey.place, QString(), nullptr});
            presses.append({QStringLiteral("US Shift+7, \"&\""), Qt::Key_Ampersand, Qt::ShiftModifier, topRowPlace(7),
                            QStringLiteral("&"), nullptr});

            quint64 at = 1000;
            for (const Press &press : presses) {
                const QString where = entry.where() + QStringLiteral(", ") + press.what;
                testing::Quiz quiz;
                app::Screen &shown = quiz.showAlone(entry.id());
                screens::QuestionScreen &question = quiz.question(entry.id());
                QVERIFY2(QGuiApplication::focusWindow() == shown.windowHandle(), qPrintable(where));
                pressAt(shown.windowHandle(), at += 1000, press.key, press.modifiers, press.place, press.text);

                const int right = press.chooses && press.chooses->right ? 1 : 0;
                const int wrong = press.chooses && !press.chooses->right ? 1 : 0;
                QVERIFY2(question.rightCount() == right && question.wrongCount() == wrong, qPrintable(where));
                const QString verdict = press.chooses ? key::verdictWord(right) : QString();
                QVERIFY2(shown.control<QLabel>(latin1(entry.verdict)).text() == verdict, qPrintable(where));
                for (const key::Control &each : entry.options)
                    QVERIFY2(shown.control(latin1(each.name)).isEnabled() == !press.chooses,
                             qPrintable(where + QStringLiteral(", ") + each.name));
                QCOMPARE(testing::visibleScreens(), QStringList{entry.name});
            }
        })
    }

    // A move-on key held down moves on one screen; the next move needs it released and pressed
    // again.
    void aHeldMoveOnKeyMovesOnOnce_data() { addForwardKeyRows(key::title()); }

    void aHeldMoveOnKeyMovesOnOnce()
    {
        QFETCH(QString, forwardKey);
        const QKeyCombination press = key::keyPress(forwardKey);
        QUIZ_FAIL_ON_EXCEPTION({
            const key::Screen &second = key::after(key::title());
            const key::Screen &third = key::after(second);
            testing::Quiz quiz;
            quiz.start();
            sendKey(QEvent::KeyPress, press.key(), press.keyboardModifiers(), 1000);
            const quint64 released = repeat(press.key(), press.keyboardModifiers(), 1000, 40) + 20;
            QCOMPARE(testing::visibleScreens(), QStringList{second.name});
            sendKey(QEvent::KeyRelease, press.key(), press.keyboardModifiers(), released);
            sendKey(QEvent::KeyPress, press.key(), press.keyboardModifiers(), released + 150);
            QCOMPARE(testing::visibleScreens(), QStringList{third.name});
        })
    }

    // Space held on the reply button opens the dialog with an empty reply: the held key types
    // nothing into it. A key pressed anew in the dialog repeats there as usual.
    void aHeldKeyTypesNothingIntoTheDialog()
    {
        QUIZ_FAIL_ON_EXCEPTION({
            const key::Screen &typed = key::first(key::Role::TypedQuestion);
            const QKeyCombination press = key::keyPress(typed.replyButton.key);
            testing::Quiz quiz;
            app::Screen &screen = quiz.showAlone(typed.id());
            QString typedWhileHeld;
            QString typedAnew;
            sendKey(QEvent::KeyPress, press.key(), press.keyboardModifiers(), 1000);
            // Runs in the dialog, which the key's release opens.
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                auto *reply = dialog->findChild<QLineEdit *>();
                // The press that goes with the release that opened the dialog, then the repeats.
                sendKey(QEvent::KeyPress, press.key(), press.keyboardModifiers(), 1333);
                const quint64 released = repeat(press.key(), press.keyboardModifiers(), 1066, 30) + 20;
                sendKey(QEvent::KeyRelease, press.key(), press.keyboardModifiers(), released);
                typedWhileHeld = reply->text();
                sendKey(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, released + 200);
                repeat(Qt::Key_S, Qt::NoModifier, released + 200, 2);
                typedAnew = reply->text();
                reply->selectAll();
                QTest::keyClicks(reply, typed.rightReply);
                QTest::keyClick(dialog, Qt::Key_Return);
            });
            sendKey(QEvent::KeyRelease, press.key(), press.keyboardModifiers(), 1333);
            QCOMPARE(typedWhileHeld, QString());
            QCOMPARE(typedAnew, QStringLiteral("sss"));
            QCOMPARE(screen.control<QLabel>(latin1(typed.verdict)).text(), key::verdictWord(true));
            QCOMPARE(quiz.question(typed.id()).rightCount(), 1);
        })
    }

    // A reply typed at once after Space on the reply button goes in whole: the letters typed while
    // Space is still down go to the button, and those typed right after its release still go to
    // the screen, queued, until the window system gives the dialog the keyboard. A key typed
    // before Space does not go in.
    void aReplyTypedAtOnceGoesInWhole_data()
    {
        QTest::addColumn<QString>("before");  // typed before Space is pressed
        QTest::addColumn<int>("whileDown");   // the reply's first letters typed while Space is down
        QTest::newRow("all of it as the dialog opens") << QString() << 0;
        QTest::newRow("its first letter while Space is down") << QString() << 1;
        QTest::newRow("a key before Space, two letters while it is down") << QStringLiteral("x") << 2;
    }

    void aReplyTypedAtOnceGoesInWhole()
    {
        QFETCH(QString, before);
        QFETCH(int, whileDown);
        QUIZ_FAIL_ON_EXCEPTION({
            const key::Screen &typed = key::first(key::Role::TypedQuestion);
            const QKeyCombination space = key::keyPress(typed.replyButton.key);
            const auto letterKey = [](QChar letter) { return Qt::Key(letter.toUpper().unicode()); };
            testing::Quiz quiz;
            app::Screen &screen = quiz.showAlone(typed.id());
            quint64 at = 1000;
            for (const QChar letter : before) {
                sendKey(QEvent::KeyPress, letterKey(letter), Qt::NoModifier, at += 20);
                sendKey(QEvent::KeyRelease, letterKey(letter), Qt::NoModifier, at += 20);
            }
            sendKey(QEvent::KeyPress, space.key(), space.keyboardModifiers(), at += 20);
            for (const QChar letter : typed.rightReply.first(whileDown)) {
                sendKey(QEvent::KeyPress, letterKey(letter), Qt::NoModifier, at += 20);
                sendKey(QEvent::KeyRelease, letterKey(letter), Qt::NoModifier, at += 20);
            }
            QString reply;
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                // As the window system hands keys over: queued, for the window it names.
                for (const QChar letter : typed.rightReply.sliced(whileDown))
                    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                            screen.windowHandle(), type, letterKey(letter), Qt::NoModifier, QString(letter));
                QCoreApplication::processEvents();
                reply = dialog->findChild<QLineEdit *>()->text();
                QTest::keyClick(dialog, Qt::Key_Return);
            });
            sendKey(QEvent::KeyRelease, space.key(), space.keyboardModifiers(), at += 20);
            QCOMPARE(reply, typed.rightReply);
            QCOMPARE(screen.control<QLabel>(latin1(typed.verdict)).text(), key::verdictWord(true));
            QCOMPARE(quiz.question(typed.id()).rightCount(), 1);
        })
    }

    // Number keys mean nothing on a screen without options.
    void numberKeysDoNothingElsewhere()
    {
        testing::Quiz quiz;
        app::Screen &title = quiz.start();
        for (const Qt::Key key : {Qt::Key_1, Qt::Key_2})
            QVERIFY(keyOn(title, QKeyCombination(key)));
        QCOMPARE(testing::visibleScreens(), QStringList{key::title().name});
    }
};

QUIZ_TEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
