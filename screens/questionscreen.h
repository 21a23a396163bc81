// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/screen.h"
#include "quiz/tally.h"

namespace screens {

// The label a question tells the player how an answer went in, and what it says (UTF-8, like
// every text of a table). The words live in the chain's rows, screens/tables.cpp.
struct Verdict {
    const char *label;
    const char *right; // of a right answer
    const char *wrong; // of a wrong one
};

// A screen that asks one question and counts the answers given on it. Only its own handlers
// change the counts; anyone may read them.
class QuestionScreen : public app::Screen {
    Q_OBJECT
public:
    QuestionScreen(app::ScreenId id, const ui::ScreenDescription &description, const Verdict &verdict,
                   app::ScreenRegistry &registry)
        : app::Screen(id, description, registry), m_verdict(verdict)
    {
    }

    std::int16_t rightCount() const { return m_tally.rightCount; }
    std::int16_t wrongCount() const { return m_tally.wrongCount; }

protected:
    void recordRight() { quiz::recordRight(m_tally); }
    void recordWrong() { quiz::recordWrong(m_tally); }
    void record(bool right) { right ? recordRight() : recordWrong(); }
    void showVerdict(bool right);

private:
    friend struct TallyAccess;
    Verdict m_verdict;
    quiz::Tally m_tally;
};

} // namespace screens
