// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/statsscreen.h"

#include "screens/questionscreen.h"
#include "screens/tables.h"

#include "ui/announcedlabel.h"

#include <QStringList>

#include <vector>

namespace screens {
namespace {

std::int16_t countOf(const QuestionScreen &question, Counted counted)
{
    switch (counted) {
    case Counted::RightAnswers:
        return question.rightCount();
    case Counted::WrongAnswers:
        return question.wrongCount();
    }
    return 0;
}

} // namespace

StatsScreen::StatsScreen(app::ScreenId id, const Statistics &statistics, app::ScreenRegistry &registry)
    : app::Screen(id, statistics.screen, registry), m_statistics(statistics)
{
    onClick(statistics.totalsButton, [this] { showTotals(); });
}

void StatsScreen::showTotals()
{
    // Each total is shown before the next is added up, so an overflow in a later sum leaves the
    // ones before it on screen.
    QStringList spoken;
    for (const Total &each : m_statistics.totals) {
        std::vector<std::int16_t> counts;
        for (const app::ScreenId question : questionScreens())
            counts.push_back(countOf(dynamic_cast<QuestionScreen &>(registry().screen(question)), each.counts));
        spoken << showTotal(each, QString::number(quiz::checkedSum(counts)));
    }
    // The button keeps the focus: a player who asks a screen reader where they are hears the
    // totals with it. Its description changes silently: the toolkit sends no text with it.
    control(m_statistics.totalsButton).setAccessibleDescription(spoken.join(QStringLiteral(". ")));
}

// A number alone tells a listener nothing: it is read out with the word beside it.
QString StatsScreen::showTotal(const Total &where, const QString &total)
{
    const QString spoken = control<QLabel>(where.word).text() + QLatin1Char(' ') + total;
    control<ui::AnnouncedLabel>(where.number).announce(total, spoken);
    return spoken;
}

} // namespace screens
