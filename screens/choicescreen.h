#pragma once

#include "screens/questionscreen.h"

namespace screens {

// A question answered once, by clicking one of its option buttons or pictures.
struct ChoiceQuestion {
    ui::ScreenDescription screen;
    std::span<const char *const> options; // in the order of their numbers
    const char *right;
};

class ChoiceScreen : public QuestionScreen {
    Q_OBJECT
public:
    ChoiceScreen(app::ScreenId id, const ChoiceQuestion &question, app::ScreenRegistry &registry);

private:
    void answer(const char *option);

    const ChoiceQuestion &m_question;
};

} // namespace screens
