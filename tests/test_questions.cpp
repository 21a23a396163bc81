// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Answering the questions through their windows: counts, disabled options, verdicts. What is
// right or wrong comes from the answer key; only looks (which option is a picture, which lies
// on top) come from the program's tables.
#include "screens/typedscreen.h"
#include "screens/tables.h"
#include "tests/answerkey.h"
#include "tests/support.h"
#include "tools/play.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <exception>
#include <functional>

using app::ScreenId;

namespace {

using testing::checkRow;

// The label's name comes from the answer key and its text from the live window, so a test can
// compare what is shown with the key. The tests count an empty text as no verdict yet.
QString verdictOf(const app::Screen &window, const key::Screen &screen)
{
    return window.control<QLabel>(qPrintable(screen.verdict)).text();
}

// Whether the program's table draws this control as a picture: a matter of looks.
bool isPicture(ScreenId id, const QString &control)
{
    // A name the table does not hold gives no record and so counts as no picture; buttonsOf would
    // then list it among the buttons, where the focus test fails on it.
    const ui::ControlRecord *record = ui::recordOf(screens::description(id).controls, control.toStdString());
    return record && record->kind == ui::Kind::Picture;
}

// A question whose options are all pictures. A screen the chain lacks counts as one, so that
// its row fails saying what to change.
bool asksWithPictures(const key::Screen &screen)
{
    // isChoice() has to be asked first: all_of is true of an empty list, so a question without
    // options would otherwise pass as one made of pictures. Testing !id before all_of keeps the
    // lambda from reading an empty optional.
    const std::optional<ScreenId> id = screens::screenNamed(screen.name.toStdString());
    return screen.isChoice()
           && (!id || std::all_of(screen.options.begin(), screen.options.end(),
                                  [&](const key::Control &option) { return isPicture(*id, option.name); }));
}

// The buttons a player tabs through, in the order of their keys: a question's option buttons,
// the reply button, the totals button.
QStringList buttonsOf(const key::Screen &screen, ScreenId id)
{
    // The order matters, since theFirstButtonHasTheFocus compares this list with the focus chain
    // name by name. A choice question whose options are all pictures, with neither a reply nor a
    // totals button, gives an empty list.
    QStringList buttons;
    for (const key::Control &option : screen.options)
        if (!isPicture(id, option.name))
            buttons << option.name;
    // A screen without such a button has an empty name here, which must not get into the list.
    for (const key::Control *button : {&screen.replyButton, &screen.totalsButton})
        if (!button->name.isEmpty())
            buttons << button->name;
    return buttons;
}

bool hasButtons(const key::Screen &screen)
{
    // A screen the chain lacks counts as having buttons, so it gets a row in
    // theFirstButtonHasTheFocus and fails there instead of dropping out unseen. The same test
    // keeps *id from being read when it is empty.
    const std::optional<ScreenId> id = screens::screenNamed(screen.name.toStdString());
    return !id || !buttonsOf(screen, *id).isEmpty();
}

// The two options of a question whose boxes overlap, if it has such a pair.
std::optional<std::pair<key::Control, key::Control>> overlappingOptions(const key::Screen &screen)
{
    // Starting b at a + 1 looks at each pair once and keeps an option from being compared with
    // itself. The first pair found is returned. Boxes that merely touch do not count: one covering
    // x 0 to 9 and one starting at x 10 share no pixel.
    for (qsizetype a = 0; a < screen.options.size(); ++a)
        for (qsizetype b = a + 1; b < screen.options.size(); ++b)
            if (screen.options[a].box.intersects(screen.options[b].box))
                return std::pair(screen.options[a], screen.options[b]);
    return std::nullopt;
}

// A row for each screen of the key that has the property. A test that needs such a screen must
// not pass unrun when the quiz has none: then one row, tagged with what to change, fails.
void addRowsWhere(const std::function<bool(const key::Screen &)> &has, const char *whenNone)
{
    // rowScreen() fetches this column by name, so a test that fills its rows here must start with
    // rowScreen().
    QTest::addColumn<QString>("screen");
    bool any = false;
    for (const key::Screen &screen : key::screens())
        if (has(screen)) {
            QTest::newRow(qPrintable(screen.where())) << screen.name;
            any = true;
        }
    // The empty screen name is the sign rowScreen() looks for, and the row's tag is the message it
    // fails with.
    if (!any)
        QTest::newRow(whenNone) << QString();
}

// The row's answer-key entry; fails the row with its tag when no screen had what it needs.
const key::Screen *rowScreen()
{
    // QFETCH reads the row now running, so it works from a helper as well as from the test itself.
    QFETCH(QString, screen);
    if (screen.isEmpty()) {
        // qFail marks the row as failed but does not leave the test. The null returned next tells
        // the caller to do that, so each caller checks it before touching the entry.
        QTest::qFail(QTest::currentDataTag(), __FILE__, __LINE__);
        return nullptr;
    }
    return &key::named(screen);
}

// Used as a row tag, so that it is printed as the reason when rowScreen() fails the row.
constexpr const char *kNoTypedQuestion =
    "the answer key has no typed question: give the quiz one, or drop the typed tests";

QList<key::Screen> typedQuestions()
{
    QList<key::Screen> typed;
    for (const key::Screen &screen : key::questions())
        if (screen.isTyped())
            typed << screen;
    return typed;
}

// The reply with an accent on its first plain vowel, as a player might slip; empty if it has
// none.
QString accented(QString reply)
{
    // The two strings go in step: the vowel at a place in the first becomes the letter at the same
    // place in the second. In "Hola" the o is found at 3, so the result is "Hóla".
    static const QString plain = QStringLiteral("aeiouAEIOU");
    static const QString marked = QStringLiteral("áéíóúÁÉÍÓÚ");
    for (QChar &letter : reply)
        if (const qsizetype at = plain.indexOf(letter); at >= 0) {
            // Returning at once leaves later vowels plain, so the reply differs from the right one
            // in a single letter.
            letter = marked.at(at);
            return reply;
        }
    return {};
}

// What the dialog showed when it opened, seen from inside it.
struct DialogSeen {
    // Filled from a timer while the dialog is open, because the dialog is closed again by the time
    // typeReply returns.
    QString title;
    QString prompt;
    QString field;
    // False until a dialog has been seen, so that a reply typed with no text dialog open fails the
    // check even where the other fields happen to match.
    bool fieldIsSingleLine = false;
};

} // namespace

// QTest pairs a slot with the one of the same name ending in _data and runs it once per row, so
// renaming one of the two means renaming both.
class TestQuestions : public QObject {
    Q_OBJECT
private slots:
    void choice_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("clicked");
        // One row per option, right and wrong alike. A question without options adds none here;
        // its replies are tried in typedReply.
        for (const key::Screen &screen : key::questions())
            for (const key::Control &option : screen.options)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(screen.where(), option.name)))
                    << screen.name << option.name;
    }

    void choice()
    {
        QFETCH(QString, screen);
        QFETCH(QString, clicked);
        const key::Screen &entry = key::named(screen);
        // QVERIFY and QCOMPARE by default return from the function they stand in, which here is
        // the lambda and not the test slot. Whatever follows a failed check inside the lambda is
        // skipped.
        checkRow([&] {
            // The verdict to expect is worked out from the key alone, before the window is
            // touched.
            const bool right = entry.rightOption().name == clicked;
            const ScreenId id = entry.id();
            testing::Quiz quiz;
            app::Screen &window = quiz.showAlone(id);
            // Empty beforehand, so that the word found later must come from this click.
            QVERIFY(verdictOf(window, entry).isEmpty());

            play::click(window, qPrintable(clicked));

            // Both counters are checked, since an answer has to raise one and leave the other. For
            // a right option that is 1 and 0, for a wrong one 0 and 1.
            QCOMPARE(quiz.question(id).rightCount(), right ? 1 : 0);
            QCOMPARE(quiz.question(id).wrongCount(), right ? 0 : 1);
            QCOMPARE(verdictOf(window, entry), key::verdictWord(right));
            // The whole set is locked by one answer, the clicked option included.
            for (const key::Control &option : entry.options)
                QVERIFY2(!window.control(qPrintable(option.name)).isEnabled(), qPrintable(option.name));

            // A second click anywhere on the options changes nothing.
            for (const key::Control &option : entry.options)
                play::click(window, qPrintable(option.name));
            // The sum tells whether a second answer got in: one of either kind would make it 2.
            QCOMPARE(quiz.question(id).rightCount() + quiz.question(id).wrongCount(), 1);
            QCOMPARE(verdictOf(window, entry), key::verdictWord(right));
            QVERIFY(window.isVisible()); // answering does not move on
        });
    }

    // The question, the verdict and the illustrations: every control of a question screen
    // that neither answers it nor moves on.
    void illustrationsAndTheQuestionTakeNoAnswer_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        for (const key::Screen &screen : key::questions()) {
            // The controls left out are those with a job of their own: moving on, asking for a
            // reply, answering. What remains in the program's table must be inert. A name that is
            // empty, as for a button the screen lacks, matches no named control.
            QStringList answering{screen.forward.name, screen.replyButton.name};
            for (const key::Control &option : screen.options)
                answering << option.name;
            const std::optional<ScreenId> id = screens::screenNamed(screen.name.toStdString());
            if (!id) {
                // With no table to go through, one row on the question's own control is still
                // added, so that the missing screen shows up as a failed row and not as a gap.
                QTest::newRow(qPrintable(screen.where())) << screen.name << screen.question.name;
                continue;
            }
            for (const ui::ControlRecord &record : screens::description(*id).controls)
                if (!answering.contains(QLatin1String(record.name)))
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(screen.where(), record.name)))
                        << screen.name << QString::fromLatin1(record.name);
        }
    }

    void illustrationsAndTheQuestionTakeNoAnswer()
    {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        const key::Screen &entry = key::named(screen);
        checkRow([&] {
            const ScreenId id = entry.id();
            testing::Quiz quiz;
            app::Screen &window = quiz.showAlone(id);
            // The timer is set before the click because a modal dialog may hold the click's call
            // in an event loop of its own. It fires in there, notes the dialog and closes it, so
            // the test fails with a message instead of hanging.
            bool dialogOpened = false;
            QTimer::singleShot(0, &window, [&dialogOpened] {
                if (QWidget *dialog = QApplication::activeModalWidget()) {
                    dialogOpened = true;
                    dialog->close();
                }
            });
            play::click(window, qPrintable(control));
            QVERIFY(!dialogOpened);
            // Neither counter may move; the sum being 0 covers both, as counts start from 0 and go
            // up.
            QCOMPARE(quiz.question(id).rightCount() + quiz.question(id).wrongCount(), 0);
            QVERIFY(verdictOf(window, entry).isEmpty());
        });
    }

    // Where two options overlap, the click goes to the one the table draws on top, and its
    // answer is the one counted.
    void whereOptionsOverlapTheOneOnTopTakesTheClick_data()
    {
        // The test takes the pair from the same function, so a row made here is sure to have one.
        addRowsWhere([](const key::Screen &screen) { return overlappingOptions(screen).has_value(); },
                     "no question in the answer key has options that overlap: give one such a pair, or drop this "
                     "test");
    }

    void whereOptionsOverlapTheOneOnTopTakesTheClick()
    {
        const key::Screen *entry = rowScreen();
        if (!entry)
            return;
        checkRow([&] {
            // The pair is copied out, because the optional returned is a temporary and the two
            // references below have to stay valid through the test.
            const auto pair = *overlappingOptions(*entry);
            const key::Control &first = pair.first;
            const key::Control &second = pair.second;
            const ScreenId id = entry->id();
            testing::Quiz quiz;
            app::Screen &window = quiz.showAlone(id);
            // The strip is measured on the live controls and then held against the key's boxes. If
            // the layout had moved, the click below could land outside the overlap and prove
            // nothing.
            const QRect strip = window.control(qPrintable(first.name)).geometry()
                                & window.control(qPrintable(second.name)).geometry();
            QCOMPARE(strip, first.box & second.box);

            const auto controls = screens::description(id).controls;
            // The table lists controls topmost first, so the first of the two names met is the one
            // on top. Were the second option listed earlier, its verdict would be the one
            // expected.
            const auto topmost = std::find_if(controls.begin(), controls.end(), [&](const ui::ControlRecord &record) {
                return first.name == QLatin1String(record.name) || second.name == QLatin1String(record.name);
            });
            QVERIFY(topmost != controls.end());
            // The table settles which option is on top; whether that option is right is still read
            // from the key.
            const bool right = (first.name == QLatin1String(topmost->name) ? first : second).right;

            // The middle of the strip lies in both boxes, so only the stacking order decides
            // between the two.
            play::clickAt(window, strip.center());
            QCOMPARE(quiz.question(id).rightCount(), right ? 1 : 0);
            QCOMPARE(quiz.question(id).wrongCount(), right ? 0 : 1);
            QCOMPARE(verdictOf(window, *entry), key::verdictWord(right));
        });
    }

    void answeredPicturesKeepTheirLook_data()
    {
        addRowsWhere(asksWithPictures,
                     "no question in the answer key is answered by pictures: give the quiz one, or drop this test");
    }

    void answeredPicturesKeepTheirLook()
    {
        const key::Screen *entry = rowScreen();
        if (!entry)
            return;
        checkRow([&] {
            const ScreenId id = entry->id();
            // Each option gets a fresh quiz, since a question once answered takes no further
            // answer.
            for (const key::Control &clicked : entry->options) {
                testing::Quiz quiz;
                app::Screen &window = quiz.showAlone(id);
                // The smallest rectangle around the options, cut to the window. It starts empty,
                // which adds nothing to a union.
                QRect pictures;
                for (const key::Control &option : entry->options)
                    pictures |= window.control(qPrintable(option.name)).geometry();
                pictures &= window.rect();
                const QImage before = window.grab(pictures).toImage();
                play::click(window, qPrintable(clicked.name));
                // Checked before the pictures are compared: if the click had not been taken, an
                // unchanged image would say nothing.
                QVERIFY2(verdictOf(window, *entry) == key::verdictWord(clicked.right), qPrintable(clicked.name));
                // Answering disables the options, as choice() checks, and that must not show: the
                // two grabs have to agree pixel for pixel.
                QVERIFY2(window.grab(pictures).toImage() == before, qPrintable(clicked.name));
            }
        });
    }

    void screensWithNoButtonsHaveNothingThatTakesTheFocus_data()
    {
        // The opposite of the condition used for theFirstButtonHasTheFocus, so a screen of the key
        // falls to exactly one of the two tests.
        addRowsWhere([](const key::Screen &screen) { return !hasButtons(screen); },
                     "every screen of the answer key has buttons: this test has nothing left to check, drop it");
    }

    void screensWithNoButtonsHaveNothingThatTakesTheFocus()
    {
        const key::Screen *entry = rowScreen();
        if (!entry)
            return;
        checkRow([&] {
            testing::Quiz quiz;
            // findChildren goes down through nested widgets too, so a control inside another is
            // checked as well.
            for (const QWidget *control : quiz.screen(entry->id()).findChildren<QWidget *>())
                QVERIFY2(control->focusPolicy() == Qt::NoFocus, qPrintable(control->objectName()));
        });
    }

    void theFirstButtonHasTheFocus_data() { addRowsWhere(hasButtons, "no screen of the answer key has buttons"); }

    void theFirstButtonHasTheFocus()
    {
        const key::Screen *entry = rowScreen();
        if (!entry)
            return;
        checkRow([&] {
            const ScreenId id = entry->id();
            const QStringList tabOrder = buttonsOf(*entry, id);
            testing::Quiz quiz;
            app::Screen &window = quiz.showAlone(id);
            // Qt may hand out the first focus when the window becomes active, so it is read after
            // that.
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QCOMPARE(window.focusWidget(), &window.control(qPrintable(tabOrder.first())));
            QStringList order;
            // The focus chain is a ring that also holds the window and widgets that take no focus.
            // The walk starts at the focused button, skips those, and ends when it is back where
            // it began. A do loop is needed because the end condition already holds at the start.
            QWidget *each = window.focusWidget();
            do {
                order << each->objectName();
                each = each->nextInFocusChain();
                // This loop ends at the latest on the starting button, provided that one can take
                // the focus and is visible.
                while (each->focusPolicy() == Qt::NoFocus || !each->isVisibleTo(&window) || each == &window)
                    each = each->nextInFocusChain();
            } while (each != window.focusWidget());
            QCOMPARE(order, tabOrder);
        });
    }

    void typedReply_data()
    {
        QTest::addColumn<QString>("screen");
        // Optional, because a cancelled dialog and an empty text confirmed with OK are different
        // acts: the first is nullopt, the second an empty string.
        QTest::addColumn<std::optional<QString>>("reply");
        QTest::addColumn<bool>("right");
        // Returns the row with its first column filled, so that each caller streams in the other
        // two, the reply and whether it is right.
        const auto row = [](const key::Screen &screen, const QString &what) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(screen.where(), what))) << screen.name;
        };
        for (const key::Screen &screen : typedQuestions()) {
            row(screen, QStringLiteral("right")) << std::optional(screen.rightReply) << true;
            for (const QString &wrong : screen.wrongReplies)
                row(screen, QStringLiteral("wrong '%1'").arg(wrong)) << std::optional(wrong) << false;
            // A reply without a vowel gives no slip to try, so the row is left out.
            if (const QString slip = accented(screen.rightReply); !slip.isEmpty())
                row(screen, QStringLiteral("wrong: an accent")) << std::optional(slip) << false;
            row(screen, QStringLiteral("cancelled")) << std::optional<QString>() << false;
        }
        // All three columns need a value even here, though the test stops at the empty screen
        // name.
        if (typedQuestions().isEmpty())
            QTest::newRow(kNoTypedQuestion) << QString() << std::optional<QString>() << false;
    }

    void typedReply()
    {
        QFETCH(std::optional<QString>, reply);
        QFETCH(bool, right);
        const key::Screen *entry = rowScreen();
        if (!entry)
            return;
        checkRow([&] {
            const ScreenId id = entry->id();
            testing::Quiz quiz;
            app::Screen &window = quiz.showAlone(id);

            DialogSeen seen;
            // Queued ahead of typeReply: the field is expected to be empty, so the look at it has
            // to come before the reply goes in.
            QTimer::singleShot(0, &window, [&seen] {
                auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
                // With no dialog, seen keeps its defaults and the checks below report it.
                if (!dialog)
                    return;
                seen = {dialog->windowTitle(), dialog->labelText(), dialog->findChild<QLineEdit *>()->text(),
                        dialog->inputMode() == QInputDialog::TextInput};
            });
            play::typeReply(window, reply);

            QCOMPARE(seen.title, entry->dialogTitle);
            QCOMPARE(seen.prompt, entry->dialogPrompt);
            QCOMPARE(seen.field, QString());
            QVERIFY(seen.fieldIsSingleLine);
            QCOMPARE(quiz.question(id).rightCount(), right ? 1 : 0);
            QCOMPARE(quiz.question(id).wrongCount(), right ? 0 : 1);
            QCOMPARE(verdictOf(window, *entry), key::verdictWord(right));
            // A cancelled reply is kept as an empty one.
            QCOMPARE(dynamic_cast<screens::TypedScreen &>(window).lastReply(), reply.value_or(QString()));
            // Unlike the options of a choice question, the reply button stays usable, which lets
            // everyTypedAttemptCounts go on trying.
            QVERIFY(window.control(qPrintable(entry->replyButton.name)).isEnabled());
        });
    }

    void everyTypedAttemptCounts_data()
    {
        addRowsWhere([](const key::Screen &screen) { return screen.isTyped(); }, kNoTypedQuestion);
    }

    void everyTypedAttemptCounts()
    {
        const key::Screen *entry = rowScreen();
        if (!entry)
            return;
        // Needed before first() is called further down, which must not be used on an empty list.
        QVERIFY2(!entry->wrongReplies.isEmpty(), qPrintable(entry->where() + QLatin1String(" lists no wrong reply")));
        checkRow([&] {
            const ScreenId id = entry->id();
            testing::Quiz quiz;
            app::Screen &window = quiz.showAlone(id);
            // The counts, right/wrong, go 0/1 with the wrong reply, 1/1 with the right one, 3/1
            // after two more right ones and 3/2 after the cancelled dialog. The verdict follows
            // the latest attempt, not the score.
            play::typeReply(window, entry->wrongReplies.first());
            QCOMPARE(verdictOf(window, *entry), key::verdictWord(false));
            play::typeReply(window, entry->rightReply);
            QCOMPARE(quiz.question(id).rightCount(), 1);
            QCOMPARE(quiz.question(id).wrongCount(), 1);
            QCOMPARE(verdictOf(window, *entry), key::verdictWord(true));
            play::typeReply(window, entry->rightReply);
            play::typeReply(window, entry->rightReply);
            QCOMPARE(quiz.question(id).rightCount(), 3);
            play::typeReply(window, std::nullopt);
            QCOMPARE(quiz.question(id).wrongCount(), 2);
            QCOMPARE(verdictOf(window, *entry), key::verdictWord(false));
        });
    }

    // A window closed from its frame while the reply dialog is open, as the desktop asks it: the
    // dialog cancels the reply, which counts as wrong; the question's screen ends the game, as
    // closing any window does, and leaves no dialog behind.
    void closingAWindowWhileReplying_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("closeTheScreen");
        for (const key::Screen &screen : typedQuestions()) {
            QTest::newRow(qPrintable(screen.where() + QStringLiteral(", the dialog"))) << screen.name << false;
            QTest::newRow(qPrintable(screen.where() + QStringLiteral(", its screen"))) << screen.name << true;
        }
        if (typedQuestions().isEmpty())
            QTest::newRow(kNoTypedQuestion) << QString() << false;
    }

    void closingAWindowWhileReplying()
    {
        QFETCH(bool, closeTheScreen);
        const key::Screen *entry = rowScreen();
        if (!entry)
            return;
        checkRow([&] {
            const ScreenId id = entry->id();
            testing::Quiz quiz;
            app::Screen &window = quiz.showAlone(id);
            bool closed = false;
            bool dialogStayed = false;
            QTimer::singleShot(0, &window, [&] {
                auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                // The close goes in as a window system event, the way one from the frame would,
                // and not as a direct call. Flushing handles it at once, so that its effect can be
                // read on the next lines.
                QWindowSystemInterface::handleCloseEvent(closeTheScreen ? window.windowHandle() : dialog->windowHandle());
                QWindowSystemInterface::flushWindowSystemEvents();
                closed = true;
                // A close that did nothing leaves the dialog open: the test must go on to fail.
                dialogStayed = QApplication::activeModalWidget() == dialog;
                // Reached with the dialog still open. The pointer was merely compared up to here;
                // the match shows that it can be used.
                if (dialogStayed)
                    dialog->reject();
            });
            play::click(window, qPrintable(entry->replyButton.name));

            // The timer has to fire while the click is still being handled, so by now it has
            // either sent its close or found no dialog.
            QVERIFY2(closed, "the reply dialog did not open");
            QVERIFY(!dialogStayed);
            QVERIFY(!QApplication::activeModalWidget());
            if (closeTheScreen) {
                // An exit status of 0 marks a game ended in the normal way. The counters are not
                // read in this case, as the game is over.
                QCOMPARE(quiz.exitStatus, std::optional<int>(0));
                QVERIFY(testing::visibleScreens().isEmpty());
            } else {
                // Closing the dialog alone must not end the game: no exit status, the question
                // still showing, and one wrong answer counted.
                QCOMPARE(quiz.exitStatus, std::nullopt);
                QCOMPARE(testing::visibleScreens(), QStringList{entry->name});
                QCOMPARE(quiz.question(id).rightCount(), 0);
                QCOMPARE(quiz.question(id).wrongCount(), 1);
                QCOMPARE(verdictOf(window, *entry), key::verdictWord(false));
            }
        });
    }

    void aCounterAtItsLimitStopsWithAnOverflowAndKeepsItsValue_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("right");
        for (const key::Screen &screen : typedQuestions()) {
            QTest::newRow(qPrintable(screen.where() + QLatin1String(" right answers"))) << screen.name << true;
            QTest::newRow(qPrintable(screen.where() + QLatin1String(" wrong answers"))) << screen.name << false;
        }
        if (typedQuestions().isEmpty())
            QTest::newRow(kNoTypedQuestion) << QString() << false;
    }

    // Only a typed question can count that far: every attempt there counts.
    void aCounterAtItsLimitStopsWithAnOverflowAndKeepsItsValue()
    {
        // Chooses which counter is put at its limit and which kind of reply then tries to pass it.
        QFETCH(bool, right);
        const key::Screen *entry = rowScreen();
        if (!entry)
            return;
        QVERIFY2(!entry->wrongReplies.isEmpty(), qPrintable(entry->where() + QLatin1String(" lists no wrong reply")));
        checkRow([&] {
            const QString rightReply = entry->rightReply;
            const QString wrongReply = entry->wrongReplies.first();
            const ScreenId id = entry->id();
            testing::Quiz quiz;
            app::Screen &window = quiz.showAlone(id);
            // One attempt of the opposite kind comes first, so the verdict showing differs from
            // the one the failing attempt would bring. Without it, a verdict changed by mistake
            // could not be told from one left alone.
            play::typeReply(window, right ? wrongReply : rightReply); // the other verdict
            const QString verdictBefore = verdictOf(window, *entry);
            QCOMPARE(verdictBefore, key::verdictWord(!right));
            // A reference to the question's own counts: writing the limit there spares playing
            // that many attempts.
            quiz::Tally &tally = screens::TallyAccess::of(quiz.question(id));
            (right ? tally.rightCount : tally.wrongCount) = 32767;
            // A copy, not a second reference, or the comparisons below would hold the tally
            // against itself.
            const quiz::Tally before = tally;

            play::typeReply(window, right ? rightReply : wrongReply);

            QCOMPARE(testing::fatalMessages().size(), 1);
            QVERIFY2(testing::fatalMessages().first().contains(QStringLiteral("Desbordamiento")),
                     qPrintable(testing::fatalMessages().first()));
            // In the "right answers" row this is 32767 right and 1 wrong, both before and after
            // the attempt.
            QCOMPARE(tally.rightCount, before.rightCount);
            QCOMPARE(tally.wrongCount, before.wrongCount);
            QCOMPARE(verdictOf(window, *entry), verdictBefore);
        });
    }
};

QUIZ_TEST_MAIN(TestQuestions)
#include "test_questions.moc"
