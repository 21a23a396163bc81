// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/registry.h"

#include "app/screen.h"
#include "ui/firstframe.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <stdexcept>

namespace app {
namespace {

std::size_t slotOf(ScreenId id) { return static_cast<std::size_t>(id); }

QScreen *monitorInUse(const Screen *follows)
{
    if (follows)
        if (QScreen *monitor = follows->screen())
            return monitor;
    // The pointer's place may be unknown (natively on Wayland): then the primary one.
    if (QScreen *monitor = QGuiApplication::screenAt(QCursor::pos()))
        return monitor;
    return QGuiApplication::primaryScreen();
}

} // namespace

ScreenRegistry::ScreenRegistry(std::size_t screenCount, Factory factory)
    : m_factory(std::move(factory)), m_exit([](int status) { QCoreApplication::exit(status); }),
      m_slots(screenCount), m_placed(screenCount)
{
}

std::optional<ScreenId> ScreenRegistry::nextAfter(ScreenId id) const
{
    const std::size_t next = slotOf(id) + 1;
    if (next >= m_slots.size())
        return std::nullopt;
    return ScreenId{next};
}

ScreenRegistry::~ScreenRegistry() = default;

Screen &ScreenRegistry::screen(ScreenId id)
{
    std::unique_ptr<Screen> &slot = m_slots.at(slotOf(id));
    if (!slot) {
        slot = m_factory(id, *this);
        if (!slot)
            throw std::logic_error("no screen is made for slot " + std::to_string(slotOf(id)));
    }
    return *slot;
}

void ScreenRegistry::show(Screen &shown, const Screen *follows)
{
    if (!m_placed.at(slotOf(shown.id()))) {
        if (QScreen *monitor = monitorInUse(follows)) {
            QRect area(QPoint(), shown.size());
            area.moveCenter(monitor->availableGeometry().center());
            shown.setScreen(monitor); // its window made for that monitor's scale
            shown.setGeometry(area); // the client area, centred
        }
        m_placed.at(slotOf(shown.id())) = true;
    }
    shown.show();
    shown.raise();
    shown.activateWindow();
    // A hidden screen is never shown again, so its window's buffer is only memory held. Giving
    // it back costs the X server and this process time the player would wait for, so it waits
    // until this screen is on view and nothing else is to do.
    ui::afterFirstFrame(shown, shown, [this] {
        for (const std::unique_ptr<Screen> &hidden : m_slots)
            if (hidden)
                hidden->releaseWindow();
    });
}

void ScreenRegistry::hide(Screen &hidden) { hidden.hide(); }

void ScreenRegistry::moveOn(ScreenId from)
{
    const std::optional<ScreenId> next = nextAfter(from);
    if (!next) {
        endProgram();
        return;
    }
    Screen &current = screen(from);
    show(screen(*next), &current);
    hide(current);
}

void ScreenRegistry::endProgram()
{
    m_ending = true;
    for (const std::unique_ptr<Screen> &each : m_slots)
        if (each)
            each->hide();
    m_exit(0);
}

} // namespace app
