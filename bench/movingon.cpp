// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Moving on as a player meets it, timed from outside on the X server: Page Down is sent to the
// window showing, and the time runs until the first drawing in the window that comes next, as
// the X DAMAGE extension reports it. The quiz and a floor program that only makes and shows a
// new window per key are started in turns, and the moves of each are compared by ratio.
//   bench-moving-on ROUNDS PAUSE-MS QUIZ FLOOR [--times]
// PAUSE-MS: how long the player looks at each screen before the key. --times prints each move's
// key and first drawing on CLOCK_MONOTONIC to stderr, to put a profiler's samples in their move
// (perf record -k CLOCK_MONOTONIC).
#include "bench/frame.h"
#include "screens/tables.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

// As many moves as the chain has screens after the first, each named after its two screens.
const int kMoves = int(screens::chain().size()) - 1;

std::string moveName(int move)
{
    return std::string(screens::nameOf(app::ScreenId(move))) + " to " + screens::nameOf(app::ScreenId(move + 1));
}
constexpr double kFirstMoveGoal = 1.25;
constexpr double kMoveGoal = 1.15;
constexpr std::int64_t kGiveUpNs = 10'000'000'000;

double ms(std::int64_t ns) { return double(ns) / 1e6; }

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct TopLevel {
    int x = 0, y = 0, width = 0, height = 0;
    std::optional<std::int64_t> mappedAt;
    std::optional<std::int64_t> firstDrawnAt; // since it was last mapped
};

// The server seen from outside: which top-level windows are mapped where, and when each first
// draws after being mapped. Drawing into any window is reported on the root window's damage.
class Server {
public:
    bool open()
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display) {
            std::fprintf(stderr, "bench-moving-on: no X display\n");
            return false;
        }
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &error)
            || !XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
            std::fprintf(stderr, "bench-moving-on: the X server lacks DAMAGE or XTEST\n");
            return false;
        }
        const Window root = DefaultRootWindow(m_display);
        XSelectInput(m_display, root, SubstructureNotifyMask);
        XDamageCreate(m_display, root, XDamageReportRawRectangles);
        m_pageDown = XKeysymToKeycode(m_display, XK_Next);
        XSync(m_display, False);
        return m_pageDown != 0;
    }

    // Handles events until `done` holds or the time is up; false on time up.
    template <typename Done> bool until(Done done, std::int64_t deadline)
    {
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        for (;;) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                handle(event, bench::monotonicNs());
            }
            if (done())
                return true;
            const std::int64_t left = deadline - bench::monotonicNs();
            if (left <= 0)
                return false;
            // A short wait: the focus is asked of the server, not told by an event.
            poll(&connection, 1, int(std::min<std::int64_t>(left / 1'000'000 + 1, 2)));
        }
    }

    std::optional<Window> drawnSince(std::int64_t since, Window other) const
    {
        for (const auto &[window, state] : m_windows)
            if (window != other && state.mappedAt && *state.mappedAt >= since && state.firstDrawnAt)
                return window;
        return std::nullopt;
    }

    const TopLevel &window(Window window) { return m_windows[window]; }

    bool focused(Window window) const
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        return focus == window;
    }

    void pressPageDown()
    {
        XTestFakeKeyEvent(m_display, m_pageDown, True, CurrentTime);
        XTestFakeKeyEvent(m_display, m_pageDown, False, CurrentTime);
        XFlush(m_display);
    }

    void forgetWindows() { m_windows.clear(); }

private:
    void handle(const XEvent &event, std::int64_t at)
    {
        switch (event.type) {
        case CreateNotify: {
            const XCreateWindowEvent &e = event.xcreatewindow;
            m_windows[e.window] = {e.x, e.y, e.width, e.height, {}, {}};
            break;
        }
        case ConfigureNotify: {
            const XConfigureEvent &e = event.xconfigure;
            TopLevel &w = m_windows[e.window];
            w.x = e.x, w.y = e.y, w.width = e.width, w.height = e.height;
            break;
        }
        case MapNotify: {
            TopLevel &w = m_windows[event.xmap.window];
            w.mappedAt = at;
            w.firstDrawnAt.reset();
            break;
        }
        case UnmapNotify:
            m_windows[event.xunmap.window].mappedAt.reset();
            break;
        case DestroyNotify:
            m_windows.erase(event.xdestroywindow.window);
            break;
        default:
            if (event.type == m_damageEvent + XDamageNotify) {
                const auto &e = reinterpret_cast<const XDamageNotifyEvent &>(event);
                for (auto &[window, w] : m_windows)
                    if (w.mappedAt && !w.firstDrawnAt && e.area.x < w.x + w.width && w.x < e.area.x + e.area.width
                        && e.area.y < w.y + w.height && w.y < e.area.y + e.area.height)
                        w.firstDrawnAt = at;
            }
        }
    }

    Display *m_display = nullptr;
    int m_damageEvent = 0;
    KeyCode m_pageDown = 0;
    std::map<Window, TopLevel> m_windows;
};

using Moves = std::vector<double>;

// Starts the program, waits for its first window, then moves on kMoves times, each after
// looking at the window for `pauseMs`.
std::optional<Moves> play(Server &server, const char *program, int pauseMs, bool printTimes)
{
    server.forgetWindows();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char *const argv[] = {const_cast<char *>(program), nullptr};
    const std::int64_t started = bench::monotonicNs();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        std::fprintf(stderr, "bench-moving-on: cannot start %s\n", program);
        return std::nullopt;
    }

    std::optional<Moves> moves = Moves(static_cast<std::size_t>(kMoves));
    Window showing = 0;
    auto next = [&](std::int64_t since) {
        if (const auto window = server.drawnSince(since, showing)) {
            showing = *window;
            return true;
        }
        return false;
    };
    if (!server.until([&] { return next(started); }, started + kGiveUpNs)) {
        std::fprintf(stderr, "bench-moving-on: %s never showed a window\n", program);
        moves.reset();
    }
    for (int move = 0; moves && move < kMoves; ++move) {
        const std::int64_t shown = *server.window(showing).firstDrawnAt;
        const bool ready = server.until([&] { return server.focused(showing); }, shown + kGiveUpNs);
        server.until([] { return false; }, bench::monotonicNs() + std::int64_t(pauseMs) * 1'000'000);
        const std::int64_t sent = bench::monotonicNs();
        if (ready)
            server.pressPageDown();
        if (!ready || !server.until([&] { return next(sent); }, sent + kGiveUpNs)) {
            std::fprintf(stderr, "bench-moving-on: %s did not move on from window %d\n", program, move + 1);
            moves.reset();
            break;
        }
        const std::int64_t drawn = *server.window(showing).firstDrawnAt;
        (*moves)[move] = ms(drawn - sent);
        if (printTimes)
            std::fprintf(stderr, "%s move %d key-ns %lld drawn-ns %lld\n", program, move + 1,
                         static_cast<long long>(sent), static_cast<long long>(drawn));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return moves;
}

} // namespace

int main(int argc, char **argv)
{
    const bool printTimes = argc == 6 && std::string(argv[5]) == "--times";
    const bool known = argc == 5 || printTimes;
    const int rounds = known ? std::atoi(argv[1]) : 0;
    const int pauseMs = known ? std::atoi(argv[2]) : -1;
    if (rounds < 1 || pauseMs < 0) {
        std::fprintf(stderr, "usage: bench-moving-on ROUNDS PAUSE-MS QUIZ FLOOR [--times]\n");
        return 2;
    }
    const char *quiz = argv[3];
    const char *floor = argv[4];

    Server server;
    if (!server.open())
        return 1;
    std::vector<std::vector<double>> quizMs(static_cast<std::size_t>(kMoves)), floorMs(static_cast<std::size_t>(kMoves));
    std::vector<double> allQuiz, allFloor;
    for (int round = 0; round < rounds; ++round) {
        // Whichever goes first in a round, the other goes first in the next.
        const bool quizFirst = round % 2 == 0;
        const auto first = play(server, quizFirst ? quiz : floor, pauseMs, printTimes);
        const auto second = play(server, quizFirst ? floor : quiz, pauseMs, printTimes);
        if (!first || !second)
            return 1;
        const Moves &q = quizFirst ? *first : *second;
        const Moves &f = quizFirst ? *second : *first;
        for (int move = 0; move < kMoves; ++move) {
            quizMs[move].push_back(q[move]);
            floorMs[move].push_back(f[move]);
            allQuiz.push_back(q[move]);
            allFloor.push_back(f[move]);
        }
    }

    std::printf("moving on: Page Down to the next window's first drawing, %d rounds in turns, %d ms on each\n"
                "screen before the key; ms, median; floor: a new window with one label per key\n",
                rounds, pauseMs);
    std::printf("%-16s %7s %7s %7s %13s\n", "move", "floor", "quiz", "ratio", "goal");
    bool met = true;
    for (int move = 0; move < kMoves; ++move) {
        const double f = median(floorMs[move]), q = median(quizMs[move]);
        const double goal = move == 0 ? kFirstMoveGoal : kMoveGoal;
        const bool ok = q <= goal * f;
        met = met && ok;
        std::printf("%-16s %7.2f %7.2f %7.2f %6s %s\n", moveName(move).c_str(), f, q, q / f, move == 0 ? "<=1.25" : "<=1.15",
                    ok ? "met" : "MISSED");
    }
    const double f = median(allFloor), q = median(allQuiz);
    std::printf("%-16s %7.2f %7.2f %7.2f\n", "all moves", f, q, q / f);
    std::printf("goal: the first move within %.2f times the floor's first, every other within %.2f: %s\n",
                kFirstMoveGoal, kMoveGoal, met ? "met" : "MISSED");
    return 0;
}
