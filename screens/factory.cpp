#include "screens/factory.h"

#include "screens/statsscreen.h"
#include "screens/tables.h"
#include "screens/typedscreen.h"

namespace screens {

std::unique_ptr<app::Screen> makeScreen(app::ScreenId id, app::ScreenRegistry &registry)
{
    using app::ScreenId;
    const auto choice = [&](const ChoiceQuestion &question) {
        return std::make_unique<ChoiceScreen>(id, question, registry);
    };
    switch (id) {
    case ScreenId::Form1:
        return std::make_unique<app::Screen>(id, kTitle, registry);
    case ScreenId::Form2:
        return choice(kFullName);
    case ScreenId::Form3:
        return choice(kLastBook);
    case ScreenId::Form4:
        return choice(kActress);
    case ScreenId::Form5:
        return choice(kActor);
    case ScreenId::Form6:
        return choice(kFilmStill);
    case ScreenId::Form7:
        return std::make_unique<TypedScreen>(id, kParentsJob, registry);
    case ScreenId::Form8:
        return choice(kSpirit);
    case ScreenId::Form9:
        return choice(kVictim);
    case ScreenId::Form10:
        return std::make_unique<StatsScreen>(id, kStatistics, registry);
    }
    return nullptr;
}

} // namespace screens
