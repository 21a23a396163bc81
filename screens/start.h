// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/registry.h"
#include "screens/factory.h"

namespace screens {

// Starts the quiz on its title screen, its screens made by makeScreen, and plays it until the
// player stops it: what main() does. Returns the program's exit status.
int startQuiz(int &argc, char **argv, app::ScreenRegistry::Factory makeScreen = screens::makeScreen);

} // namespace screens
