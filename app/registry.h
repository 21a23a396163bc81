// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace app {

class Screen;

// The registry's slots, numbered in the order the screens are played. What each screen is, its
// kind and its table, is its row in the chain (screens/tables.cpp), which has one row a slot.
enum class ScreenId { Form1 = 1, Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9, Form10 };

inline constexpr int kScreenCount = static_cast<int>(ScreenId::Form10);

// The screen that the forward control of `id` moves on to; none after the last.
std::optional<ScreenId> nextAfter(ScreenId id);

// Owns the one instance of each screen, from its first use to the end of the program.
class ScreenRegistry {
public:
    using Factory = std::function<std::unique_ptr<Screen>(ScreenId, ScreenRegistry &)>;
    using ExitHook = std::function<void(int status)>;

    explicit ScreenRegistry(Factory factory);
    ~ScreenRegistry();
    ScreenRegistry(const ScreenRegistry &) = delete;
    ScreenRegistry &operator=(const ScreenRegistry &) = delete;

    Screen &screen(ScreenId id);
    bool exists(ScreenId id) const;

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
    std::array<std::unique_ptr<Screen>, kScreenCount> m_slots;
    std::array<bool, kScreenCount> m_placed{};
    bool m_ending = false;
};

} // namespace app
