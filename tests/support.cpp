#include "tests/support.h"

#include "screens/factory.h"
#include "tools/play.h"

#include <QApplication>

namespace testing {

QStringList &fatalMessages()
{
    static QStringList messages;
    return messages;
}

Quiz::Quiz() : registry(screens::makeScreen)
{
    fatalMessages().clear();
    registry.setExitHook([this](int status) { exitStatus = status; });
}

Quiz::~Quiz()
{
    // Leave nothing showing for the next test.
    for (int n = 1; n <= app::kScreenCount; ++n)
        if (registry.exists(static_cast<app::ScreenId>(n)))
            registry.GetScreen(static_cast<app::ScreenId>(n)).hide();
}

screens::QuestionScreen &Quiz::question(app::ScreenId id)
{
    return dynamic_cast<screens::QuestionScreen &>(registry.GetScreen(id));
}

app::Screen &Quiz::showAlone(app::ScreenId id)
{
    play::showAlone(registry, id);
    return registry.GetScreen(id);
}

QStringList visibleScreens()
{
    QStringList names;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName().startsWith(QLatin1String("Form")))
            names << window->objectName();
    return names;
}

void setUpApplication(app::Application &application)
{
    ui::applyLook(application);
    app::Application::setFatalHandler([](const QString &message) { fatalMessages() << message; });
}

} // namespace testing
