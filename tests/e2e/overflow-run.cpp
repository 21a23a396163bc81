// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz started as the shipped program starts it, with one count put at the edge of its
// range, then played into the overflow. Nothing here replaces the program's own fatal path:
// the message box, the hidden windows and the event loop's exit status are the real ones.
// A watchdog answers the message box as a player would and prints what it said; after the
// loop this prints what a player could still see, for overflow.py to check.
//
// usage: overflow-run counter | right-sum | wrong-sum
#include "app/application.h"
#include "app/registry.h"
#include "app/screen.h"
#include "screens/factory.h"
#include "screens/tables.h"
#include "tests/answerkey.h"
#include "tests/support.h"
#include "tools/play.h"
#include "ui/look.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>

namespace {

constexpr std::int16_t kEdge = std::numeric_limits<std::int16_t>::max();

bool g_messageShown = false;

screens::QuestionScreen &question(app::ScreenRegistry &registry, const key::Screen &screen)
{
    return dynamic_cast<screens::QuestionScreen &>(registry.screen(screen.id()));
}

QString text(app::ScreenRegistry &registry, const key::Screen &screen, const QString &label)
{
    return registry.screen(screen.id()).control<QLabel>(qPrintable(label)).text();
}

// The question that takes a count to the edge: only a typed one can, as every attempt there
// counts.
const key::Screen &typedQuestion() { return key::first(key::Role::TypedQuestion); }

// The question answered on the way to the totals: the first one answered once.
const key::Screen &firstChoiceQuestion() { return key::first(key::Role::QuestionWithOptions); }

void waitShown(app::Screen &screen)
{
    if (!QTest::qWaitForWindowExposed(&screen))
        qFatal("%s was never shown", qPrintable(screen.objectName()));
}

// From the title screen to the statistics by each screen's way on, answering the first choice
// question on the way, then the totals button.
void playToTotals(app::ScreenRegistry &registry, bool rightOnTheWay)
{
    const key::Screen &answered = firstChoiceQuestion();
    const QList<key::Screen> &screens = key::screens();
    for (qsizetype n = 0; n + 1 < screens.size(); ++n) {
        app::Screen &screen = registry.screen(screens[n].id());
        if (screens[n] == answered)
            play::click(screen, qPrintable(rightOnTheWay ? answered.rightOption().name
                                                         : answered.wrongOptions().first().name));
        play::click(screen, qPrintable(screens[n].forward.name));
        waitShown(registry.screen(screens[n + 1].id()));
    }
    play::click(registry.screen(key::statistics().id()), qPrintable(key::statistics().totalsButton.name));
}

// Runs steps that name screens and controls from the answer key; one the program lacks ends
// the run, saying what to change.
template <typename Steps> void orSayWhy(Steps &&steps)
{
    try {
        steps();
    } catch (const std::exception &error) {
        std::printf("cannot play: %s\n", error.what());
        std::fflush(stdout);
        std::_Exit(5);
    }
}

// Leaves the loop with a status of its own when the play did not end in an error.
void noErrorSeen()
{
    if (g_messageShown)
        return;
    std::printf("played on with no error message\n");
    QCoreApplication::exit(4);
}

void printOutcome(app::ScreenRegistry &registry, int status)
{
    std::printf("status %d\n", status);
    std::printf("showing %lld\n", static_cast<long long>(testing::visibleScreens().size()));
    for (const key::Screen &entry : key::questions()) {
        if (!testing::Quiz::made(entry.name))
            continue;
        const screens::QuestionScreen &screen = question(registry, entry);
        std::printf("%s right %d wrong %d feedback \"%s\"\n", qUtf8Printable(entry.name), screen.rightCount(),
                    screen.wrongCount(), qUtf8Printable(text(registry, entry, entry.verdict)));
    }
    const key::Screen &statistics = key::statistics();
    if (testing::Quiz::made(statistics.name)) {
        std::printf("%s totals", qUtf8Printable(statistics.name));
        for (const key::Total &total : statistics.totals)
            std::printf(" \"%s\"", qUtf8Printable(text(registry, statistics, total.name)));
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char **argv)
{
    const char *scenario = argc == 2 ? argv[1] : "";
    const bool counter = std::strcmp(scenario, "counter") == 0;
    const bool rightSum = std::strcmp(scenario, "right-sum") == 0;
    const bool wrongSum = std::strcmp(scenario, "wrong-sum") == 0;
    if (!counter && !rightSum && !wrongSum) {
        std::fprintf(stderr, "usage: overflow-run counter | right-sum | wrong-sum\n");
        return 2;
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // From here on as screens::startQuiz does.
    app::installToolkitFailureHandler();
    app::Application application(argc, argv);
    ui::applyLook(application);
    app::ScreenRegistry registry(screens::chain().size(), screens::makeScreen);

    // Answers each message box with the keyboard and says what it read.
    QTimer watchdog;
    watchdog.setInterval(20);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            std::printf("message \"%s\"\n", qUtf8Printable(box->text()));
            std::fflush(stdout);
            g_messageShown = true;
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    watchdog.start();
    QTimer::singleShot(20000, [] {
        std::printf("the program was still running after 20 s\n");
        std::fflush(stdout);
        std::_Exit(3);
    });

    orSayWhy([&] {
        const key::Screen &typed = typedQuestion();
        quiz::Tally &edge = screens::TallyAccess::of(question(registry, typed));
        if (counter) {
            edge.rightCount = kEdge;
            app::Screen &screen = registry.screen(typed.id());
            registry.show(screen);
            QTimer::singleShot(0, [&screen, &typed] {
                orSayWhy([&] {
                    waitShown(screen);
                    play::typeReply(screen, typed.rightReply);
                });
                noErrorSeen();
            });
        } else {
            (rightSum ? edge.rightCount : edge.wrongCount) = kEdge;
            registry.show(registry.screen(screens::titleScreen()));
            QTimer::singleShot(0, [&registry, rightSum] {
                orSayWhy([&] { playToTotals(registry, rightSum); });
                noErrorSeen();
            });
        }
    });

    const int status = QApplication::exec();
    watchdog.stop();
    orSayWhy([&] { printOutcome(registry, status); });
    return status;
}
