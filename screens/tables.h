// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/registry.h"
#include "screens/choicescreen.h"
#include "screens/statsscreen.h"
#include "screens/titlescreen.h"
#include "screens/typedscreen.h"

#include <array>
#include <span>
#include <variant>

namespace screens {

// What a screen is: its kind, with that kind's data, the screen's table among them. Each kind
// names the class that plays it.
using ScreenKind = std::variant<Title, ChoiceQuestion, TypedQuestion, Statistics>;

// Every screen of the quiz, in the order they are played: FormN is row N. Change a question,
// a screen or the order here and nowhere else.
extern const std::array<ScreenKind, app::kScreenCount> kChain;

const ScreenKind &kindOf(app::ScreenId id);
const ui::ScreenDescription &description(app::ScreenId id);
const char *nameOf(app::ScreenId id);

// The question of a choice screen; nullptr for the other kinds.
const ChoiceQuestion *choiceQuestion(app::ScreenId id);

// The screens that count answers, in the order they are played.
std::span<const app::ScreenId> questionScreens();

} // namespace screens
