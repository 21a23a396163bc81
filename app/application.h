// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

#include <functional>

namespace app {

// The application object and the program's one error path: an error that escapes a handler
// is shown in a message box and ends the program with a non-zero status.
class Application : public QApplication {
    Q_OBJECT
public:
    static constexpr int kErrorStatus = 1;

    Application(int &argc, char **argv);

    // Replaces what a fatal error does (the tests record it instead of ending the process).
    using FatalHandler = std::function<void(const QString &message)>;
    static void setFatalHandler(FatalHandler handler);
    static void fatal(const QString &message);
    // What a fatal error does unless replaced: a message box, then the end with kErrorStatus.
    static void endWithError(const QString &message);

    // Runs a click handler; an error it throws goes to fatal(), not through the toolkit.
    static void runHandler(const std::function<void()> &handler);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Makes a toolkit failure (no display, no platform plugin) end the program with a clear
// message and a non-zero status instead of an abort.
void installToolkitFailureHandler();

// On a Wayland desktop that runs Xwayland too, plays through Xwayland unless the player chose a
// platform (QT_QPA_PLATFORM or -platform): there the desktop places, frames and focuses the
// screens as on X11 (docs/wayland.md says why). Must run before the application object is made.
void preferXwaylandOnWayland();

} // namespace app
