#include "screens/factory.h"

#include "screens/statsscreen.h"
#include "screens/tables.h"
#include "screens/typedscreen.h"
#include "ui/warming.h"

namespace screens {

namespace {

std::unique_ptr<app::Screen> makeOwnKind(app::ScreenId id, app::ScreenRegistry &registry)
{
    if (const ChoiceQuestion *question = choiceQuestion(id))
        return std::make_unique<ChoiceScreen>(id, *question, registry);
    switch (id) {
    case app::ScreenId::Form7:
        return std::make_unique<TypedScreen>(id, description(id), registry);
    case app::ScreenId::Form10:
        return std::make_unique<StatsScreen>(id, description(id), registry);
    default:
        return std::make_unique<app::Screen>(id, description(id), registry);
    }
}

} // namespace

std::unique_ptr<app::Screen> makeScreen(app::ScreenId id, app::ScreenRegistry &registry)
{
    std::unique_ptr<app::Screen> screen = makeOwnKind(id, registry);
    // While the player looks at this screen, the next one's pictures and texts get ready.
    if (const std::optional<app::ScreenId> next = app::nextAfter(id))
        ui::warmAhead(*screen, description(*next));
    return screen;
}

} // namespace screens
