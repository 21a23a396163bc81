#include "screens/titlescreen.h"

namespace screens {

TitleScreen::TitleScreen(app::ScreenId id, const Title &title, app::ScreenRegistry &registry)
    : app::Screen(id, title.screen, registry)
{
}

} // namespace screens
