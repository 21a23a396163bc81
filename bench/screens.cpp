// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Inside the quiz: the peak memory of the whole chain, and moving on as a player does, for a
// profiler to look into.
//   bench-screens --memory          walks the chain once and prints its peak memory
//   bench-screens --moves PAUSE-MS  moves on through the chain, PAUSE-MS on each screen
#include "app/application.h"
#include "screens/tables.h"
#include "app/registry.h"
#include "app/screen.h"
#include "bench/frame.h"
#include "screens/factory.h"
#include "tools/play.h"
#include "ui/look.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using app::ScreenId;

double ms(std::int64_t ns) { return double(ns) / 1e6; }

// The first frame of each window, as it comes; it ends the wait for it.
std::optional<std::int64_t> g_frameAt;
QWindow *g_framed = nullptr;
QEventLoop *g_waiting = nullptr;

void watchFrames()
{
    bench::onFirstFrame([](QWindow &window) {
        g_frameAt = bench::monotonicNs();
        g_framed = &window;
        if (g_waiting)
            g_waiting->quit();
    });
}

// Runs the event loop as the program does, waiting when there is nothing to do, for at most
// `ms` or until the frame awaited is out.
void runLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    g_waiting = &loop;
    loop.exec();
    g_waiting = nullptr;
}

// Until the screen's first frame is out; false if it never comes.
bool awaitFrame(app::Screen &screen)
{
    const auto shown = [&] { return g_frameAt && g_framed == screen.windowHandle(); };
    if (!shown())
        runLoop(5000);
    return shown();
}

void idle(int pauseMs)
{
    const std::int64_t until = bench::monotonicNs() + std::int64_t(pauseMs) * 1'000'000;
    for (std::int64_t left; (left = until - bench::monotonicNs()) > 0;)
        runLoop(int(left / 1'000'000) + 1);
}

// A game without answers, each screen looked at for `pauseMs` before moving on. Under
// `valgrind --tool=callgrind --collect-atstart=no` only the moves are counted: from the call
// that moves on to the next screen's first frame.
int walkAsPlayer(int pauseMs)
{
    app::ScreenRegistry registry(screens::chain().size(), screens::makeScreen);
    registry.setExitHook([](int) {});
    ScreenId from = screens::titleScreen();
    registry.show(registry.screen(from));
    if (!awaitFrame(registry.screen(from)))
        return 1;
    std::printf("%-16s %9s %13s\n", "move", "move on", "to 1st frame");
    for (std::optional<ScreenId> next; (next = registry.nextAfter(from)); from = *next) {
        idle(pauseMs);
        g_frameAt.reset();
        CALLGRIND_TOGGLE_COLLECT;
        const std::int64_t start = bench::monotonicNs();
        registry.moveOn(from);
        const std::int64_t called = bench::monotonicNs();
        const bool shown = awaitFrame(registry.screen(*next));
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS; // one profile per move
        if (!shown) {
            std::fprintf(stderr, "bench-screens: %s never showed\n", screens::nameOf(*next));
            return 1;
        }
        std::printf("%-6s to %-6s %9.2f %13.2f\n", screens::nameOf(from), screens::nameOf(*next),
                    ms(called - start), ms(*g_frameAt - start));
    }
    return 0;
}

// Every screen made and shown once, as in a whole game, as the program starts it. The loop
// waits a moment on each screen, as it does whenever a player reads one.
int walkChain()
{
    app::ScreenRegistry registry(screens::chain().size(), screens::makeScreen);
    registry.setExitHook([](int) {});
    ScreenId from = screens::titleScreen();
    play::showAlone(registry, from);
    for (std::optional<ScreenId> next; (next = registry.nextAfter(from)); from = *next) {
        runLoop(20);
        registry.moveOn(from);
        play::showAlone(registry, *next);
    }
    runLoop(20);
    std::printf("peak-kb %ld\n", bench::peakMemoryKb());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    app::installToolkitFailureHandler();
    app::Application application(argc, argv);
    ui::applyLook(application);

    if (argc == 2 && std::strcmp(argv[1], "--memory") == 0)
        return walkChain();
    if (argc != 3 || std::strcmp(argv[1], "--moves") != 0 || std::atoi(argv[2]) < 0) {
        std::fprintf(stderr, "usage: bench-screens --memory | bench-screens --moves PAUSE-MS\n");
        return 2;
    }
    watchFrames();
    return walkAsPlayer(std::atoi(argv[2]));
}
