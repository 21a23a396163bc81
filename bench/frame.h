// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>

class QWindow;

// What the benchmarks measure with: a clock shared by every process, the peak memory of this
// process, and the moment a window's first frame is on the screen.
namespace bench {

std::int64_t monotonicNs();

// VmHWM: the most resident memory this process has had, in KiB.
long peakMemoryKb();

// Runs `shown` once per window, right after its first frame has been painted and handed to
// the window system. Needs the application object; watches every window from then on.
void onFirstFrame(std::function<void(QWindow &)> shown);

} // namespace bench
