// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/screen.h"

#include <span>

namespace screens {

class StatsScreen;

// What a total adds up of every question screen's answers.
enum class Counted { RightAnswers, WrongAnswers };

// A total, the label with the word it is read out with, and what it adds up.
struct Total {
    const char *number;
    const char *word;
    Counted counts;
};

// The statistics screen's table: its totals are worked out from the question screens.
struct Statistics {
    using Screen = StatsScreen;
    ui::ScreenDescription screen;
    const char *totalsButton; // shows the totals
    std::span<const Total> totals; // in the order they are shown and read out
};

// The last screen: adds up every question screen's counts on request.
class StatsScreen : public app::Screen {
    Q_OBJECT
public:
    StatsScreen(app::ScreenId id, const Statistics &statistics, app::ScreenRegistry &registry);

private:
    void showTotals();
    // Shows a total and gives back how it is spoken.
    QString showTotal(const Total &where, const QString &total);

    const Statistics &m_statistics;
};

} // namespace screens
