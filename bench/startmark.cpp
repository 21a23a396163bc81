// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into a program that is otherwise unchanged: as soon as its application object exists,
// it waits for the first frame, prints when it came and the memory used, and ends the process.
#include "bench/frame.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

void markFirstFrame()
{
    bench::onFirstFrame([](QWindow &) {
        std::printf("first-frame-ns %lld peak-kb %ld\n", static_cast<long long>(bench::monotonicNs()),
                    bench::peakMemoryKb());
        std::fflush(stdout);
        // Tearing down is not part of starting.
        std::_Exit(0);
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(markFirstFrame)
