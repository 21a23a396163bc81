// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/statsscreen.h"

#include "screens/questionscreen.h"
#include "screens/tables.h"

#include "ui/announcedlabel.h"

#include <vector>

namespace screens {
namespace {

using Count = std::int16_t (QuestionScreen::*)() const;

} // namespace

StatsScreen::StatsScreen(app::ScreenId id, const Statistics &statistics, app::ScreenRegistry &registry)
    : app::Screen(id, statistics.screen, registry), m_statistics(statistics)
{
    onClick(statistics.totalsButton, [this] { showTotals(); });
}

void StatsScreen::showTotals()
{
    // The right answers are shown before the wrong ones are added up, so an overflow in the
    // second sum leaves the first one on screen.
    const auto total = [this](Count count) {
        std::vector<std::int16_t> counts;
        for (const app::ScreenId question : questionScreens())
            counts.push_back((dynamic_cast<QuestionScreen &>(registry().screen(question)).*count)());
        return QString::number(quiz::checkedSum(counts));
    };
    const QString right = showTotal(m_statistics.rightTotal, total(&QuestionScreen::rightCount));
    const QString wrong = showTotal(m_statistics.wrongTotal, total(&QuestionScreen::wrongCount));
    // The button keeps the focus: a player who asks a screen reader where they are hears the
    // totals with it. Its description changes silently: the toolkit sends no text with it.
    control(m_statistics.totalsButton).setAccessibleDescription(right + QStringLiteral(". ") + wrong);
}

// A number alone tells a listener nothing: it is read out with the word beside it.
QString StatsScreen::showTotal(const Total &where, const QString &total)
{
    const QString spoken = control<QLabel>(where.word).text() + QLatin1Char(' ') + total;
    control<ui::AnnouncedLabel>(where.number).announce(total, spoken);
    return spoken;
}

} // namespace screens
