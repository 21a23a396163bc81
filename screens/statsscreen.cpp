#include "screens/statsscreen.h"

#include "screens/questionscreen.h"

#include "ui/announcedlabel.h"

#include <array>

namespace screens {
namespace {

using Count = std::int16_t (QuestionScreen::*)() const;

} // namespace

StatsScreen::StatsScreen(app::ScreenId id, const ui::ScreenDescription &description, app::ScreenRegistry &registry)
    : app::Screen(id, description, registry)
{
    onClick("Command1", [this] { showTotals(); });
}

void StatsScreen::showTotals()
{
    // The right answers are shown before the wrong ones are added up, so an overflow in the
    // second sum leaves the first one on screen.
    const auto total = [this](Count count) {
        std::array<std::int16_t, app::kQuestionScreens.size()> counts{};
        for (std::size_t i = 0; i < counts.size(); ++i)
            counts[i] = (dynamic_cast<QuestionScreen &>(registry().GetScreen(app::kQuestionScreens[i])).*count)();
        return QString::number(quiz::checkedSum(counts));
    };
    showTotal("Label3", total(&QuestionScreen::RightCount), "Label1");
    showTotal("Label4", total(&QuestionScreen::WrongCount), "Label2");
}

// A number alone tells a listener nothing: it is read out with the word beside it.
void StatsScreen::showTotal(const char *totalLabel, const QString &total, const char *wordLabel)
{
    const QString word = control<QLabel>(wordLabel).text();
    control<ui::AnnouncedLabel>(totalLabel).announce(total, word + QLatin1Char(' ') + total);
}

} // namespace screens
