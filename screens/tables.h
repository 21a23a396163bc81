// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/registry.h"
#include "screens/choicescreen.h"
#include "screens/statsscreen.h"
#include "screens/titlescreen.h"
#include "screens/typedscreen.h"

#include <optional>
#include <span>
#include <string_view>
#include <variant>

namespace screens {

// What a screen is: its kind, with that kind's data, the screen's table among them. Each kind
// names the class that plays it.
using ScreenKind = std::variant<Title, ChoiceQuestion, TypedQuestion, Statistics>;

// Every screen of the quiz, in the order they are played: the screen in registry slot N is
// row N. The program's questions, screens and their order are here and nowhere else.
std::span<const ScreenKind> chain();

const ScreenKind &kindOf(app::ScreenId id);
const ui::ScreenDescription &description(app::ScreenId id);
const char *nameOf(app::ScreenId id);

// The screen the program opens on, and the last one, which adds the counts up.
app::ScreenId titleScreen();
app::ScreenId statisticsScreen();

// The screens that count answers, in the order they are played.
std::span<const app::ScreenId> questionScreens();

// The screen of that name (Form3); none if the chain has no such screen.
std::optional<app::ScreenId> screenNamed(std::string_view name);

// The question of a choice screen; nullptr for the other kinds.
const ChoiceQuestion *choiceQuestion(app::ScreenId id);

// Where a question says how an answer went, and its words; nullptr for a screen that asks none.
const Verdict *verdictOf(app::ScreenId id);

} // namespace screens
