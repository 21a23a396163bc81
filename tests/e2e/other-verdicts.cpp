// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The shipped quiz with verdict words of the caller's, so that a test can hear words beyond
// ASCII through the screen reader as a player would. Only the words differ: every row is the
// program's own, and the words go through the same decoding as the tables' texts.
//
// usage: other-verdicts RIGHT WRONG   (both in UTF-8)
#include "app/application.h"
#include "app/registry.h"
#include "app/screen.h"
#include "screens/factory.h"
#include "screens/tables.h"
#include "ui/look.h"

#include <cstdio>
#include <exception>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: other-verdicts RIGHT WRONG\n", stderr);
        return 2;
    }
    const char *right = argv[1];
    const char *wrong = argv[2];
    std::vector<screens::ScreenKind> rows(screens::chain().begin(), screens::chain().end());
    for (screens::ScreenKind &row : rows)
        std::visit(
            [&](auto &kind) {
                if constexpr (requires { kind.verdict; }) {
                    kind.verdict.right = right;
                    kind.verdict.wrong = wrong;
                }
            },
            row);

    app::installToolkitFailureHandler();
    app::preferXwaylandOnWayland();
    app::Application application(argc, argv);
    app::ScreenRegistry registry(rows.size(), [&rows](app::ScreenId id, app::ScreenRegistry &owner) {
        return screens::makeScreenFrom(id, rows.at(static_cast<std::size_t>(id)), owner);
    });
    try {
        ui::applyLook(application);
        registry.show(registry.screen(screens::titleScreen()));
    } catch (const std::exception &error) {
        app::Application::fatal(QString::fromUtf8(error.what()));
        return app::Application::kErrorStatus;
    }
    return app::Application::exec();
}
