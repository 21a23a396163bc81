// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/screen.h"

namespace screens {

class TitleScreen;

// The title screen: the banner, the credit line and the way in. It asks nothing.
struct Title {
    using Screen = TitleScreen;
    ui::ScreenDescription screen;
};

class TitleScreen : public app::Screen {
    Q_OBJECT
public:
    TitleScreen(app::ScreenId id, const Title &title, app::ScreenRegistry &registry);
};

} // namespace screens
