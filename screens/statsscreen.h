// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/screen.h"

namespace screens {

class StatsScreen;

// A total, and the label with the word it is read out with.
struct Total {
    const char *number;
    const char *word;
};

// The statistics screen's table: its totals are worked out from the question screens.
struct Statistics {
    using Screen = StatsScreen;
    ui::ScreenDescription screen;
    const char *totalsButton; // shows the totals
    Total rightTotal;
    Total wrongTotal;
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
