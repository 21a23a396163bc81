// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/titlescreen.h"

namespace screens {

TitleScreen::TitleScreen(app::ScreenId id, const Title &title, app::ScreenRegistry &registry)
    : app::Screen(id, title.screen, registry)
{
}

} // namespace screens
