// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/screen.h"
#include "quiz/tally.h"

namespace screens {

// A screen that asks one question and counts the answers given on it. Only its own handlers
// change the counts; anyone may read them.
class QuestionScreen : public app::Screen {
    Q_OBJECT
public:
    QuestionScreen(app::ScreenId id, const ui::ScreenDescription &description, const char *verdict,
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
    const char *m_verdict;
    quiz::Tally m_tally;
};

} // namespace screens
