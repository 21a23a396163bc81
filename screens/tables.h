#pragma once

#include "app/registry.h"
#include "screens/choicescreen.h"

namespace screens {

// Every screen of the quiz as data: change a question here and nowhere else.
extern const ui::ScreenDescription kTitle;         // Form1
extern const ChoiceQuestion kFullName;             // Form2
extern const ChoiceQuestion kLastBook;             // Form3
extern const ChoiceQuestion kActress;              // Form4
extern const ChoiceQuestion kActor;                // Form5
extern const ChoiceQuestion kFilmStill;            // Form6
extern const ui::ScreenDescription kParentsJob;    // Form7
extern const ChoiceQuestion kSpirit;               // Form8
extern const ChoiceQuestion kVictim;               // Form9
extern const ui::ScreenDescription kStatistics;    // Form10

// The question of a choice screen; nullptr for the other screens.
const ChoiceQuestion *choiceQuestion(app::ScreenId id);

// Any screen's description.
const ui::ScreenDescription &description(app::ScreenId id);

} // namespace screens
