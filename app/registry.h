// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QScreen;

namespace app {

class Screen;

// A registry slot: a screen's place in the order of play, from 0. It has no name on purpose:
// what each screen is, is its row in the chain (screens/tables.cpp), one row a slot, so adding
// a row cannot quietly make an old name mean another screen.
enum class ScreenId : std::size_t {};

// Where a screen goes and how large, worked out apart from any window. Frames and monitors are
// in the monitors' own pixels; a client area in the layouts' pixels.
namespace placement {

// The scale at which a client area and its frame fit the available area: the desktop's own
// where it fits, else the largest quarter below it that fits (the texts are checked to fit their
// boxes at each quarter), and 1 where none does: a window is never made smaller than drawn.
qreal fittingScale(QSize client, QMargins frame, QSize available, qreal desktopScale);

// What is centred: the whole window, as the player sees it, where its frame is the one the window
// manager tells; else the client area, its frame only kept on the area.
enum class Centred { Frame, ClientArea };

// The client area centred on the available area, frame and all or alone, then moved so that its
// frame lies within it; where the frame is wider or taller than the area, its left or top edge on
// the area's.
QRect placed(QSize client, QMargins frame, QRect available, Centred centred = Centred::Frame);

// A frame in the monitor's pixels in the layouts' pixels at a scale, rounded up so that it is
// never short.
QMargins inLayoutPixels(QMargins frame, qreal scale);

// The monitor that holds the largest part of a window's frame; -1 where none holds any of it.
qsizetype largestPart(QRect frame, const QList<QRect> &monitors);

} // namespace placement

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

    // Shows a screen; the first time, centred on the monitor the player is using: the one that
    // holds the largest part of the screen it follows, or where it follows none, the one under
    // the pointer; at the largest scale up to the desktop's at which it fits there, frame and all.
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
    void place(Screen &shown, QScreen &monitor);
    // Once the desktop has framed a screen: its frame is known, and the screen is placed anew
    // should it stick out of its monitor.
    void framed(Screen &shown);
    // The screen on view is placed anew, as the next screen would be, when it no longer fits the
    // monitor it is on: the monitor changed size, or the player moved the screen onto another.
    void watchMonitors(Screen &shown);
    void refit(Screen &shown);

    Factory m_factory;
    ExitHook m_exit;
    std::vector<std::unique_ptr<Screen>> m_slots;
    std::vector<bool> m_placed;
    std::vector<bool> m_watched; // its monitors watched for changes
    bool m_ending = false;
    // The frame the desktop gives a screen, in the monitors' pixels; none until the window manager
    // tells it, asked before the first screen is mapped, or until one is framed.
    std::optional<QMargins> m_frame;
    bool m_frameAsked = false;
    bool m_frameAwaited = false; // once on view, from the window manager
    bool m_frameTold = false; // by the window manager (_NET_FRAME_EXTENTS), not measured by the toolkit
    // Whether screens are centred frame and all: once the window manager told the frame of one
    // before it was mapped, or of one that then stayed where it was put; else their client areas.
    bool m_centreFrame = false;
    // The screen placed last and its client area as placed, in the layouts' pixels.
    std::optional<std::pair<ScreenId, QRect>> m_lastPlaced;
    // Each monitor's scale as the desktop set it, by name, before any was fitted.
    QHash<QString, qreal> m_desktopScale;
};

} // namespace app
