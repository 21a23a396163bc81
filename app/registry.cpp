#include "app/registry.h"

#include "app/screen.h"
#include "ui/firstframe.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <stdexcept>

namespace app {
namespace {

std::size_t slotOf(ScreenId id) { return static_cast<std::size_t>(id) - 1; }

} // namespace

const char *nameOf(ScreenId id)
{
    static constexpr std::array<const char *, kScreenCount> names{"Form1", "Form2", "Form3", "Form4", "Form5",
                                                                  "Form6", "Form7", "Form8", "Form9", "Form10"};
    return names.at(slotOf(id));
}

std::optional<ScreenId> nextAfter(ScreenId id)
{
    if (id == ScreenId::Form10)
        return std::nullopt;
    return static_cast<ScreenId>(static_cast<int>(id) + 1);
}

ScreenRegistry::ScreenRegistry(Factory factory)
    : m_factory(std::move(factory)), m_exit([](int status) { QCoreApplication::exit(status); })
{
}

ScreenRegistry::~ScreenRegistry() = default;

Screen &ScreenRegistry::GetScreen(ScreenId id)
{
    std::unique_ptr<Screen> &slot = m_slots.at(slotOf(id));
    if (!slot) {
        slot = m_factory(id, *this);
        if (!slot)
            throw std::logic_error(std::string("no screen is made for ") + nameOf(id));
    }
    return *slot;
}

bool ScreenRegistry::exists(ScreenId id) const { return m_slots.at(slotOf(id)) != nullptr; }

void ScreenRegistry::Show(Screen &screen)
{
    bool &placed = m_placed.at(slotOf(screen.id()));
    if (!placed) {
        if (const QScreen *display = QGuiApplication::primaryScreen()) {
            QRect area(QPoint(), screen.size());
            area.moveCenter(display->availableGeometry().center());
            screen.setGeometry(area); // the client area, centred
        }
        placed = true;
    }
    screen.show();
    screen.raise();
    screen.activateWindow();
    // A hidden screen is never shown again, so its window's buffer is only memory held. Giving
    // it back costs the X server and this process time the player would wait for, so it waits
    // until this screen is on view and nothing else is to do.
    ui::afterFirstFrame(screen, screen, [this] {
        for (const std::unique_ptr<Screen> &hidden : m_slots)
            if (hidden)
                hidden->releaseWindow();
    });
}

void ScreenRegistry::Hide(Screen &screen) { screen.hide(); }

void ScreenRegistry::MoveOn(ScreenId from)
{
    const std::optional<ScreenId> next = nextAfter(from);
    if (!next) {
        EndProgram();
        return;
    }
    Show(GetScreen(*next));
    Hide(GetScreen(from));
}

void ScreenRegistry::EndProgram()
{
    m_ending = true;
    for (const std::unique_ptr<Screen> &screen : m_slots)
        if (screen)
            screen->hide();
    m_exit(0);
}

} // namespace app
