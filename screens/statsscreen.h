#pragma once

#include "app/screen.h"

namespace screens {

// The last screen: adds up every question screen's counts on request.
class StatsScreen : public app::Screen {
    Q_OBJECT
public:
    StatsScreen(app::ScreenId id, const ui::ScreenDescription &description, app::ScreenRegistry &registry);

private:
    void showTotals();
    void showTotal(const char *totalLabel, const QString &total, const char *wordLabel);
};

} // namespace screens
