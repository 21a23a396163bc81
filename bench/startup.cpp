// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts the quiz and a bare window in turns and compares how soon each shows its first frame,
// and how much memory each takes; then walks the quiz's whole chain for its peak memory.
//   bench-startup ROUNDS QUIZ BARE CHAIN
// QUIZ and BARE print "first-frame-ns N peak-kb N" at their first frame; CHAIN prints
// "peak-kb N" with every screen made and shown.
#include "bench/frame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr double kStartGoalRatio = 1.2;
constexpr double kMemoryGoalMb = 15.0;
constexpr int kWarmUpRounds = 2; // fills the page and font caches for both alike

struct Run {
    std::optional<double> startMs;
    long peakKb = -1;
};

// Time from just before the process is made, so loading and linking count as starting.
std::optional<Run> runOnce(const char *program, const char *argument = nullptr)
{
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char *const argv[] = {const_cast<char *>(program), const_cast<char *>(argument), nullptr};

    const std::int64_t spawned = bench::monotonicNs();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; !failed && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    close(out[0]);
    int status = 0;
    if (failed || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench-startup: %s did not run to its end\n", program);
        return std::nullopt;
    }
    Run run;
    long long frameNs = 0;
    if (std::sscanf(text.c_str(), "first-frame-ns %lld peak-kb %ld", &frameNs, &run.peakKb) == 2)
        run.startMs = double(frameNs - spawned) / 1e6;
    else if (std::sscanf(text.c_str(), "peak-kb %ld", &run.peakKb) != 1) {
        std::fprintf(stderr, "bench-startup: %s printed no figures\n", program);
        return std::nullopt;
    }
    return run;
}

struct Spread {
    double median, low, high;
};

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double middle = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {middle, values.front(), values.back()};
}

} // namespace

int main(int argc, char **argv)
{
    const int rounds = argc == 5 ? std::atoi(argv[1]) : 0;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: bench-startup ROUNDS QUIZ BARE CHAIN\n");
        return 2;
    }
    const char *quiz = argv[2];
    const char *bare = argv[3];
    const char *chain = argv[4];

    std::vector<double> quizMs, bareMs, quizKb, bareKb, chainKb;
    for (int round = -kWarmUpRounds; round < rounds; ++round) {
        // Whichever goes first in a round, the other goes first in the next.
        const bool quizFirst = round % 2 == 0;
        const auto first = runOnce(quizFirst ? quiz : bare);
        const auto second = runOnce(quizFirst ? bare : quiz);
        const auto whole = runOnce(chain, "--memory");
        if (!first || !second || !whole || !first->startMs || !second->startMs)
            return 1;
        if (round < 0)
            continue;
        const Run &q = quizFirst ? *first : *second;
        const Run &b = quizFirst ? *second : *first;
        quizMs.push_back(*q.startMs);
        bareMs.push_back(*b.startMs);
        quizKb.push_back(double(q.peakKb));
        bareKb.push_back(double(b.peakKb));
        chainKb.push_back(double(whole->peakKb));
    }

    const Spread qs = spreadOf(quizMs), bs = spreadOf(bareMs);
    const double ratio = qs.median / bs.median;
    std::printf("start to first frame, %d rounds in turns, ms:  median  (min - max)\n", rounds);
    std::printf("  bare window           %8.1f  (%.1f - %.1f)\n", bs.median, bs.low, bs.high);
    std::printf("  quiz, Form1           %8.1f  (%.1f - %.1f)\n", qs.median, qs.low, qs.high);
    std::printf("  ratio of medians      %8.2f  goal <= %.2f: %s\n", ratio, kStartGoalRatio,
                ratio <= kStartGoalRatio ? "met" : "MISSED");

    const double bareMb = spreadOf(bareKb).median / 1024, quizMb = spreadOf(quizKb).median / 1024,
                 chainMb = spreadOf(chainKb).median / 1024;
    std::printf("peak memory (VmHWM), MiB, median:\n");
    std::printf("  bare window           %8.1f\n", bareMb);
    std::printf("  quiz, Form1 shown     %8.1f  (+%.1f)\n", quizMb, quizMb - bareMb);
    std::printf("  quiz, every screen    %8.1f  (+%.1f)  goal <= +%.0f: %s\n", chainMb, chainMb - bareMb, kMemoryGoalMb,
                chainMb - bareMb <= kMemoryGoalMb ? "met" : "MISSED");
    return 0;
}
