// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz started as the shipped program starts it, with one count put at the edge of its
// range, then played into the overflow. Nothing here replaces the program's own fatal path:
// the message box, the hidden windows and the event loop's exit status are the real ones.
// A watchdog answers the message box as a player would and prints what it said; after the
// loop this prints what a player could still see, for overflow.sh to check.
//
// usage: overflow-run counter | right-sum | wrong-sum
#include "app/application.h"
#include "screens/tables.h"
#include "app/registry.h"
#include "app/screen.h"
#include "screens/factory.h"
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
#include <limits>
#include <utility>

namespace {

using app::ScreenId;

constexpr std::int16_t kEdge = std::numeric_limits<std::int16_t>::max();

bool g_messageShown = false;

// The forward control of Form1 to Form9.
constexpr std::pair<ScreenId, const char *> kChain[]{
    {ScreenId::Form1, "Image2"}, {ScreenId::Form2, "Image2"}, {ScreenId::Form3, "Image4"},
    {ScreenId::Form4, "Image2"}, {ScreenId::Form5, "Image4"}, {ScreenId::Form6, "Image4"},
    {ScreenId::Form7, "Image4"}, {ScreenId::Form8, "Image4"}, {ScreenId::Form9, "Image4"},
};

screens::QuestionScreen &question(app::ScreenRegistry &registry, ScreenId id)
{
    return dynamic_cast<screens::QuestionScreen &>(registry.screen(id));
}

QString text(app::ScreenRegistry &registry, ScreenId id, const char *label)
{
    return registry.screen(id).control<QLabel>(label).text();
}

void waitShown(app::Screen &screen)
{
    if (!QTest::qWaitForWindowExposed(&screen))
        qFatal("%s was never shown", qPrintable(screen.objectName()));
}

// From the title screen to the statistics by the arrows, answering Form2 on the way, then
// the statistics button.
void playToTotals(app::ScreenRegistry &registry, bool rightOnForm2)
{
    for (const auto &[id, forward] : kChain) {
        app::Screen &screen = registry.screen(id);
        if (id == ScreenId::Form2)
            play::answer(screen, rightOnForm2);
        play::click(screen, forward);
        waitShown(registry.screen(static_cast<ScreenId>(static_cast<int>(id) + 1)));
    }
    play::click(registry.screen(ScreenId::Form10), "Command1");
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
    for (const ScreenId id : screens::questionScreens()) {
        if (!registry.exists(id))
            continue;
        const screens::QuestionScreen &screen = question(registry, id);
        std::printf("%s right %d wrong %d feedback \"%s\"\n", screens::nameOf(id), screen.rightCount(),
                    screen.wrongCount(), qUtf8Printable(text(registry, id, "Label2")));
    }
    if (registry.exists(ScreenId::Form10))
        std::printf("Form10 totals \"%s\" \"%s\"\n", qUtf8Printable(text(registry, ScreenId::Form10, "Label3")),
                    qUtf8Printable(text(registry, ScreenId::Form10, "Label4")));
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
    // From here on as app/main.cpp does.
    app::installToolkitFailureHandler();
    app::Application application(argc, argv);
    ui::applyLook(application);
    app::ScreenRegistry registry(screens::makeScreen);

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

    quiz::Tally &edge = screens::TallyAccess::of(question(registry, ScreenId::Form7));
    if (counter) {
        edge.rightCount = kEdge;
        app::Screen &form7 = registry.screen(ScreenId::Form7);
        registry.show(form7);
        QTimer::singleShot(0, [&form7] {
            waitShown(form7);
            play::typeReply(form7, QStringLiteral("dentistas"));
            noErrorSeen();
        });
    } else {
        (rightSum ? edge.rightCount : edge.wrongCount) = kEdge;
        registry.show(registry.screen(ScreenId::Form1));
        QTimer::singleShot(0, [&registry, rightSum] {
            playToTotals(registry, rightSum);
            noErrorSeen();
        });
    }

    const int status = QApplication::exec();
    watchdog.stop();
    printOutcome(registry, status);
    return status;
}
