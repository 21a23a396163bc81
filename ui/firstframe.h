// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QObject;
class QWidget;

namespace ui {

// Runs `then` once, the first time the event loop is about to wait after `shown`'s first frame
// is out: work that may wait until the player sees the window, and must not delay that. Nothing
// runs if `shown` is hidden before it draws, or once `context` is gone.
void afterFirstFrame(QWidget &shown, QObject &context, std::function<void()> then);

} // namespace ui
