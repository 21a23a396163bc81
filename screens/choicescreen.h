// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "screens/questionscreen.h"

namespace screens {

class ChoiceScreen;

// A question answered once, by clicking one of its option buttons or pictures. The right one is
// marked in its record of the screen's table.
struct ChoiceQuestion {
    using Screen = ChoiceScreen;
    ui::ScreenDescription screen;
    Verdict verdict;                      // where it says how an answer went, and in which words
    std::span<const char *const> options; // in the order of their keys, 1 first
};

// The option marked as the right answer; nullptr if none is.
constexpr const char *rightOption(const ChoiceQuestion &question)
{
    for (const char *option : question.options)
        if (const ui::ControlRecord *record = ui::recordOf(question.screen.controls, option); record && record->rightAnswer)
            return option;
    return nullptr;
}

class ChoiceScreen : public QuestionScreen {
    Q_OBJECT
public:
    ChoiceScreen(app::ScreenId id, const ChoiceQuestion &question, app::ScreenRegistry &registry);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void answer(const char *option);

    const ChoiceQuestion &m_question;
    const char *m_right;
};

} // namespace screens
