// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/application.h"
#include "app/registry.h"
#include "app/screen.h"
#include "screens/questionscreen.h"
#include "screens/tables.h"
#include "tests/answerkey.h"
#include "ui/look.h"
#include "ui/wrappingbutton.h"

#include <QImage>
#include <QStringList>
#include <QtTest/QTest>

#include <exception>
#include <optional>

namespace screens {
// The tests' way to put a counter at the edge of its range.
struct TallyAccess {
    static quiz::Tally &of(QuestionScreen &screen) { return screen.m_tally; }
};
} // namespace screens

namespace testing {

// A fresh quiz for one test: its own registry, whose ending is recorded instead of leaving
// the test's event loop.
struct Quiz {
    Quiz();
    ~Quiz();

    app::Screen &screen(app::ScreenId id) { return registry.screen(id); }
    screens::QuestionScreen &question(app::ScreenId id);
    // Shows a screen the way moving on does, ready for clicks.
    app::Screen &showAlone(app::ScreenId id);
    // Starts as the program does: the title screen created and shown.
    app::Screen &start();
    // Whether the screen of that name was made: screens are made on first use.
    static bool made(const QString &name);

    app::ScreenRegistry registry;
    std::optional<int> exitStatus;
};

// A chain row's kind by the answer key's word for it: title, choice, typed or statistics.
const char *kindName(const screens::ScreenKind &kind);

// What a test played, counted by verdict.
struct Verdicts {
    int right = 0;
    int wrong = 0;
};

// The number a total of the statistics screen shows after those answers, by the verdict the key
// says it counts; throws key::Missing, naming the total, where it counts anything else, so that
// a test fails instead of checking a total it cannot count.
int totalOf(const key::Total &total, const Verdicts &played);

// Answers a question as its answer-key entry says: its right option or right reply, or a
// wrong one (the first the key lists).
void answerFromKey(app::Screen &screen, const key::Screen &question, bool right);

// A button's caption broken into lines at spaces, as wide as the style leaves for it: the lines
// it draws.
QStringList captionLines(const ui::WrappingButton &button);

// Fatal errors are recorded here instead of ending the test process.
QStringList &fatalMessages();

// The event loop as the program runs it, waiting when there is nothing to do: what waits for
// idle time runs.
void runIdle(int ms);

// The screens that are showing now, by name.
QStringList visibleScreens();

void setUpApplication(app::Application &application);

// How far apart two pictures of one size are: the mean difference per colour channel, 0 to 255.
double meanDifference(const QImage &a, const QImage &b);

} // namespace testing

// Runs a test's body; an exception (an answer-key screen the chain lacks, say) fails this test
// with its message instead of ending the suite.
namespace testing {

// Runs a row's checks: an exception (a screen the chain lacks, a control its table lacks) fails
// this row with its message, and the other rows still run.
template <typename Checks> void checkRow(Checks &&checks)
{
    try {
        checks();
    } catch (const std::exception &error) {
        QFAIL(error.what());
    }
}

} // namespace testing

#define QUIZ_FAIL_ON_EXCEPTION(...)                                                                                  \
    try {                                                                                                            \
        __VA_ARGS__                                                                                                  \
    } catch (const std::exception &error) {                                                                          \
        QFAIL(error.what());                                                                                         \
    }

#define QUIZ_TEST_MAIN(TestObject)                                                                                   \
    int main(int argc, char **argv)                                                                                  \
    {                                                                                                                \
        app::Application application(argc, argv);                                                                    \
        testing::setUpApplication(application);                                                                      \
        TestObject test;                                                                                             \
        return QTest::qExec(&test, argc, argv);                                                                      \
    }
