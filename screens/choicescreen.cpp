// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/choicescreen.h"

#include <cstring>
#include <stdexcept>

namespace screens {

ChoiceScreen::ChoiceScreen(app::ScreenId id, const ChoiceQuestion &question, app::ScreenRegistry &registry)
    : QuestionScreen(id, question.screen, question.verdict, registry), m_question(question),
      m_right(rightOption(question))
{
    if (!m_right)
        throw std::logic_error(objectName().toStdString() + " has no option marked as the right answer");
    int number = 1;
    for (const char *option : question.options) {
        onClick(option, [this, option] { answer(option); });
        onKeys({QKeySequence(Qt::Key_0 + number++)}, option);
    }
}

void ChoiceScreen::answer(const char *option)
{
    const bool right = std::strcmp(option, m_right) == 0;
    record(right);
    // A disabled option keeps nothing useful under the focus, and the toolkit would hand it on
    // from one greyed option to the next, each read out. No control keeps it, as on the picture
    // questions: the move-on keys work all the same.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // Every option goes, so the question is answered at most once.
    for (const char *each : m_question.options)
        control(each).setEnabled(false);
    showVerdict(right);
}

} // namespace screens
