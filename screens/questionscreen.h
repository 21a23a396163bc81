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
        : app::Screen(id, description, registry), m_verdict(verdict), m_focusable(description.tabOrder)
    {
    }

    std::int16_t rightCount() const { return m_tally.rightCount; }
    std::int16_t wrongCount() const { return m_tally.wrongCount; }

protected:
    void recordRight() { quiz::recordRight(m_tally); }
    void recordWrong() { quiz::recordWrong(m_tally); }
    void record(bool right) { right ? recordRight() : recordWrong(); }
    // Shows the verdict, and tells it with the question where the player asks where they are.
    void showVerdict(bool right);

    // Asked where the player is, a screen reader reads the focused control, and of what is around
    // it only that control's help, which it reads at no other time: the help of every control that
    // can hold the focus is what the window tells, the question, from its showing on. (Qt 6.4's
    // bridge tells no help: there ui::groupOptions tells the question.)
    void helpWhereAsked(const QString &text);
    void showEvent(QShowEvent *event) override;
    // The help is for screen readers: the toolkit would show it in a bubble on Shift+F1.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend struct TallyAccess;
    Verdict m_verdict;
    std::span<const char *const> m_focusable;
    quiz::Tally m_tally;
};

} // namespace screens
