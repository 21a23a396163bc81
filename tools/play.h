// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/registry.h"

#include <QPoint>
#include <QString>

#include <optional>

class QWidget;

namespace app {
class Screen;
}

// Plays the quiz through its windows as a player would: clicks go to a point of the showing
// window and land on whatever control lies topmost there.
namespace play {

void clickAt(app::Screen &screen, QPoint point);
void click(app::Screen &screen, const char *control);

// Clicks the typed question's button and answers the dialog: confirms the reply, or cancels
// when there is none.
void typeReply(app::Screen &screen, const std::optional<QString> &reply);

// Answers a question screen's question right or wrong (the typed one once).
void answer(app::Screen &screen, bool right);

// Shows a screen the way moving on does, with its events processed.
void showAlone(app::ScreenRegistry &registry, app::ScreenId id);

} // namespace play
