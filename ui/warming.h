// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/description.h"

#include <QtGlobal>

#include <cstddef>

class QWidget;

namespace ui {

// Gets what the next screen draws first ready while the player looks at this one: its
// pictures decoded, its fonts loaded, the glyphs of its texts and its button faces drawn
// once, so that moving on draws from the toolkit's caches. It starts after `shown`'s first
// frame and warms one control each time the event loop has nothing else to do, so input never
// waits for more than one; it stops for good once `shown` is hidden. It makes no screen and
// draws nothing on screen.
void warmAhead(QWidget &shown, const ScreenDescription &next);

// How many of the next screen's controls are warmed for `shown`, of how many.
struct WarmingProgress {
    std::size_t done = 0;
    std::size_t total = 0;
};
WarmingProgress warmingProgress(const QWidget &shown);

// Warms one control's share at once, for a window of the given device pixel ratio: above 1
// the screen draws the sharp pictures and the glyphs at the device's size.
void warm(const ScreenDescription &screen, const ControlRecord &control, qreal devicePixelRatio = 1);

} // namespace ui
