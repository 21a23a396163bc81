// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/registry.h"

#include <QKeyCombination>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <stdexcept>

// The tests' answer key (tests/answer-key.json): what a player sees and does on each screen,
// written apart from the program's tables, so that a slip in a table fails a test.
namespace key {

// A control as the player meets it: its name, the key that presses it, its words, its box at
// scale 1.
struct Control {
    QString name;
    QString key;
    QStringList keys; // every key that presses it, `key` first
    QString text;
    QRect box;
    bool right = false;   // an option: the right answer
    bool picture = false; // an option: chosen by its picture, not a button
};

// A total on the statistics screen: the label with the number, the word beside it, and the name
// of the verdict (in the key's "verdicts") whose answers it adds up.
struct Total {
    QString name;
    QString word;
    QString counts;
};

struct Screen {
    QString name;
    QString kind; // title, choice, typed or statistics
    QSize client;
    QStringList arrival; // read after the caption as the screen appears
    Control forward;
    // Questions.
    Control question;
    QString verdict;
    QList<Control> options; // choice: in the order of their keys
    // The typed question.
    Control replyButton;
    QString dialogTitle;
    QString dialogPrompt;
    QString rightReply;
    QStringList wrongReplies;
    // Statistics.
    Control totalsButton;
    QList<Total> totals; // in the order they are shown and read

    bool operator==(const Screen &other) const { return name == other.name; }
    bool isQuestion() const { return kind == QLatin1String("choice") || kind == QLatin1String("typed"); }
    bool isChoice() const { return kind == QLatin1String("choice"); }
    bool isTyped() const { return kind == QLatin1String("typed"); }
    // The option marked right, and the others; each fails (throws) naming this entry when the
    // key marks no option right, so that a test says so instead of ending the suite.
    const Control &rightOption() const;
    QList<Control> wrongOptions() const;
    // The registry slot of the program's screen of this name; fails the test, saying what to
    // change, if the chain has none.
    app::ScreenId id() const;
    // "Form3 (answer key entry 3)", for failure messages.
    QString where() const;
};

// The part a screen plays in a game, as a test asks for it: tests take their screens by role,
// never by their place in the chain, so that a change of order or a screen taken away makes a
// test fail naming what it no longer finds instead of checking something else.
enum class Role {
    Title,               // the first screen
    Statistics,          // the last screen, which adds the counts up
    Question,            // a screen that counts answers
    QuestionWithOptions, // a question answered by choosing one of its options
    QuestionWithButtons, // one whose options are buttons
    PictureQuestion,     // one whose options are pictures
    TypedQuestion,       // one answered by typing a reply
};

// "the typed question", for failure messages.
QString roleName(Role role);

// Thrown where the key lacks what a test needs: a screen for a role, a right option.
struct Missing : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every screen in a role, in the order of play; never empty: where the key has none it throws
// Missing naming the role, so that a loop over them never passes by looping over nothing. A
// question with options must list some, one of them right; the statistics screen some totals.
QList<Screen> every(Role role);
// The first screen in a role, likewise.
const Screen &first(Role role);
// The screen played after this one; throws Missing if it is the last.
const Screen &after(const Screen &screen);

// The part of a box of this screen (in its client area) that lies over a box of the screen
// played after it, which appears centred where this one was: where a click on the one lands on
// the other once it shows. A pixel in from each edge, for the rounding of either centring; empty
// where they do not meet. Throws Missing if this screen is the last.
QRect overNext(const Screen &screen, const QRect &box, const QRect &nextBox);

// Every screen, in the order of play.
const QList<Screen> &screens();
// What every question says of a right answer, and of a wrong one.
QString verdictWord(bool right);
const Screen &title();
const Screen &statistics();
QList<Screen> questions(); // every(Role::Question)
const Screen &named(const QString &name);
// The entry for a registry slot.
const Screen &at(app::ScreenId id);

// A data row for each screen of the key (or each question), named after it, in the QString
// column "screen".
void addScreenRows();
void addQuestionRows();
// A row for each screen in a role; the data function fails naming the role where there is none.
void addRows(Role role);

// The key press of a key name as the key writes it ("1", "KP_2", "space", "Page_Down",
// "alt+Right"); fails the test process on a name it does not know.
QKeyCombination keyPress(const QString &name);

} // namespace key
