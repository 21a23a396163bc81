// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/factory.h"

#include "screens/tables.h"
#include "ui/warming.h"

#include <type_traits>

namespace screens {

std::unique_ptr<app::Screen> makeScreen(app::ScreenId id, app::ScreenRegistry &registry)
{
    return makeScreenFrom(id, kindOf(id), registry);
}

std::unique_ptr<app::Screen> makeScreenFrom(app::ScreenId id, const ScreenKind &row, app::ScreenRegistry &registry)
{
    // Each kind of screen is played by the class its row names.
    std::unique_ptr<app::Screen> screen = std::visit(
        [&](const auto &kind) -> std::unique_ptr<app::Screen> {
            return std::make_unique<typename std::decay_t<decltype(kind)>::Screen>(id, kind, registry);
        },
        row);
    // While the player looks at this screen, the next one's pictures and texts get ready.
    if (const std::optional<app::ScreenId> next = registry.nextAfter(id))
        ui::warmAhead(*screen, description(*next));
    return screen;
}

} // namespace screens
