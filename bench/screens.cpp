// How long each screen takes to be made and to move on, and the memory of the whole chain.
//   bench-screens [REPETITIONS]   times, in ms, median over REPETITIONS fresh quizzes
//   bench-screens --memory        walks the chain once and prints its peak memory
#include "app/application.h"
#include "app/registry.h"
#include "app/screen.h"
#include "bench/frame.h"
#include "screens/factory.h"
#include "tools/play.h"
#include "ui/look.h"

#include <QApplication>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using app::ScreenId;

constexpr double kMoveOnGoalMs = 4.0;

double ms(std::int64_t ns) { return double(ns) / 1e6; }

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The first frame of each window, as it comes.
std::optional<std::int64_t> g_frameAt;
QWindow *g_framed = nullptr;

void watchFrames()
{
    bench::onFirstFrame([](QWindow &window) {
        g_frameAt = bench::monotonicNs();
        g_framed = &window;
    });
}

// Until the screen's first frame is out; false if it never comes.
bool awaitFrame(app::Screen &screen)
{
    const std::int64_t giveUp = bench::monotonicNs() + 5'000'000'000;
    while (!(g_frameAt && g_framed == screen.windowHandle()) && bench::monotonicNs() < giveUp)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return g_frameAt && g_framed == screen.windowHandle();
}

struct Times {
    std::vector<double> make;  // GetScreen() on a fresh quiz
    std::vector<double> call;  // MoveOn(): the next screen made and shown, this one hidden
    std::vector<double> frame; // from MoveOn() to the next screen's first frame
};

int timeScreens(int repetitions)
{
    std::vector<Times> times(app::kScreenCount);
    // Every screen is made before any is shown, so that each "make 1st" is a first.
    for (int n = 1; n <= app::kScreenCount; ++n)
        for (int round = 0; round < repetitions; ++round) {
            app::ScreenRegistry registry(screens::makeScreen);
            const std::int64_t start = bench::monotonicNs();
            registry.GetScreen(static_cast<ScreenId>(n));
            times[n - 1].make.push_back(ms(bench::monotonicNs() - start));
        }
    for (int n = 1; n <= app::kScreenCount; ++n) {
        const auto id = static_cast<ScreenId>(n);
        for (int round = 0; round < repetitions; ++round) {
            app::ScreenRegistry registry(screens::makeScreen);
            registry.setExitHook([](int) {});
            play::showAlone(registry, id);
            g_frameAt.reset();
            const std::int64_t start = bench::monotonicNs();
            registry.MoveOn(id);
            times[n - 1].call.push_back(ms(bench::monotonicNs() - start));
            if (id == ScreenId::Form10)
                continue; // the last screen ends the quiz: there is no next frame
            if (!awaitFrame(registry.GetScreen(static_cast<ScreenId>(n + 1)))) {
                std::fprintf(stderr, "bench-screens: %s never showed\n", app::nameOf(static_cast<ScreenId>(n + 1)));
                return 1;
            }
            times[n - 1].frame.push_back(ms(*g_frameAt - start));
        }
    }

    std::printf("%-7s %9s %9s %9s %13s %17s %7s\n", "screen", "make 1st", "make", "move on", "to 1st frame",
                "to 1st frame 1st", "goal");
    bool met = true;
    for (int n = 1; n <= app::kScreenCount; ++n) {
        const Times &t = times[n - 1];
        const double worst = t.frame.empty() ? median(t.call) : median(t.frame);
        const bool ok = worst < kMoveOnGoalMs;
        met = met && ok;
        char toFrame[32] = "(ends)";
        char toFirstFrame[32] = "(ends)";
        if (!t.frame.empty()) {
            std::snprintf(toFrame, sizeof toFrame, "%.2f", median(t.frame));
            std::snprintf(toFirstFrame, sizeof toFirstFrame, "%.2f", t.frame.front());
        }
        std::printf("%-7s %9.2f %9.2f %9.2f %13s %17s %7s\n", app::nameOf(static_cast<ScreenId>(n)), t.make.front(),
                    median(t.make), median(t.call), toFrame, toFirstFrame, ok ? "met" : "MISSED");
    }
    std::printf("ms, median of %d fresh quizzes; \"1st\": the first of them (for moving on, the next screen's\n"
                "pictures not yet decoded, as a player meets it)\n"
                "goal: every move on, to the next screen's first frame, under %.0f ms: %s\n",
                repetitions, kMoveOnGoalMs, met ? "met" : "MISSED");
    return 0;
}

// Every screen made and shown once, as in a whole game, as the program starts it.
int walkChain()
{
    app::ScreenRegistry registry(screens::makeScreen);
    registry.setExitHook([](int) {});
    play::showAlone(registry, ScreenId::Form1);
    for (int n = 1; n < app::kScreenCount; ++n) {
        registry.MoveOn(static_cast<ScreenId>(n));
        play::showAlone(registry, static_cast<ScreenId>(n + 1));
    }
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
    const int repetitions = argc == 2 ? std::atoi(argv[1]) : 30;
    if (argc > 2 || repetitions < 1) {
        std::fprintf(stderr, "usage: bench-screens [REPETITIONS] | bench-screens --memory\n");
        return 2;
    }
    watchFrames();
    return timeScreens(repetitions);
}
