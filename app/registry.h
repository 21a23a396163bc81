// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace app {

class Screen;

// A registry slot: a screen's place in the order of play, from 0. It has no name on purpose:
// what each screen is, is its row in the chain (screens/tables.cpp), one row a slot, so adding
// a row cannot quietly make an old name mean another screen.
enum class ScreenId : std::size_t {};

// Owns the one instance of each screen, from its first use to the end of the program.
class ScreenRegistry {
public:
    using Factory = std::function<std::unique_ptr<Screen>(ScreenId, ScreenRegistry &)>;
    using ExitHook = std::function<void(int status)>;

    // A slot for each of the screens, played in the order of their slots.
    ScreenRegistry(std::size_t screenCount, Factory factory);
    ~ScreenRegistry();
    ScreenRegistry(const ScreenRegistry &) = delete;
    ScreenRegistry &operator=(const ScreenRegistry &) = delete;

    Screen &screen(ScreenId id);

    // The screen that the forward control of `id` moves on to; none after the last.
    std::optional<ScreenId> nextAfter(ScreenId id) const;

    // Shows a screen; the first time, centred on the monitor the player is using: the one of the
    // screen it follows, or where it follows none, the one under the pointer.
    void show(Screen &shown, const Screen *follows = nullptr);
    void hide(Screen &hidden);

    // The forward control of a screen: the next screen is shown before this one is hidden;
    // on the last screen it ends the program.
    void moveOn(ScreenId from);

    void endProgram();
    bool ending() const { return m_ending; }

    // What ending does once every window is gone: by default, leave the event loop.
    void setExitHook(ExitHook hook) { m_exit = std::move(hook); }

private:
    Factory m_factory;
    ExitHook m_exit;
    std::vector<std::unique_ptr<Screen>> m_slots;
    std::vector<bool> m_placed;
    bool m_ending = false;
};

} // namespace app
