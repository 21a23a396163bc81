#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace app {

class Screen;

enum class ScreenId { Form1 = 1, Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9, Form10 };

inline constexpr int kScreenCount = 10;
inline constexpr std::array kQuestionScreens{ScreenId::Form2, ScreenId::Form3, ScreenId::Form4, ScreenId::Form5,
                                             ScreenId::Form6, ScreenId::Form7, ScreenId::Form8, ScreenId::Form9};

const char *nameOf(ScreenId id);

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

    Screen &GetScreen(ScreenId id);
    bool exists(ScreenId id) const;

    void Show(Screen &screen);
    void Hide(Screen &screen);

    // The forward control of a screen: the next screen is shown before this one is hidden;
    // on the last screen it ends the program.
    void MoveOn(ScreenId from);

    void EndProgram();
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
