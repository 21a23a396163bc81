// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/registry.h"
#include "screens/tables.h"

#include <memory>

namespace screens {

// Makes the quiz's screen for a registry slot; once it shows, it gets the next one ready.
std::unique_ptr<app::Screen> makeScreen(app::ScreenId id, app::ScreenRegistry &registry);

// The same from a row of the caller's, which must outlive the screen.
std::unique_ptr<app::Screen> makeScreenFrom(app::ScreenId id, const ScreenKind &row, app::ScreenRegistry &registry);

} // namespace screens
