// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/start.h"

#include "app/application.h"
#include "app/screen.h"
#include "screens/tables.h"
#include "ui/look.h"

#include <exception>
#include <utility>

namespace screens {

// Installs the failure handler and platform preference before the application exists, then gives
// the registry one slot per chain row, shows the title screen and passes control to exec().
int startQuiz(int &argc, char **argv, app::ScreenRegistry::Factory makeScreen)
{
    app::installToolkitFailureHandler();
    app::preferXwaylandOnWayland();
    app::Application application(argc, argv);
    app::ScreenRegistry registry(chain().size(), std::move(makeScreen));
    // A std::exception from the look or the first screen ends in kErrorStatus, before exec().
    try {
        ui::applyLook(application);
        registry.show(registry.screen(titleScreen()));
    } catch (const std::exception &error) {
        app::Application::fatal(QString::fromUtf8(error.what()));
        return app::Application::kErrorStatus;
    }
    return app::Application::exec();
}

} // namespace screens
