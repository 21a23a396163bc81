// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/application.h"
#include "app/registry.h"
#include "app/screen.h"
#include "screens/factory.h"
#include "screens/tables.h"
#include "ui/look.h"

#include <exception>

int main(int argc, char **argv)
{
    app::installToolkitFailureHandler();
    app::preferXwaylandOnWayland();
    app::Application application(argc, argv);
    app::ScreenRegistry registry(screens::chain().size(), screens::makeScreen);
    try {
        ui::applyLook(application);
        registry.show(registry.screen(screens::titleScreen()));
    } catch (const std::exception &error) {
        app::Application::fatal(QString::fromUtf8(error.what()));
        return app::Application::kErrorStatus;
    }
    return app::Application::exec();
}
