// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWindow>

#include <fstream>
#include <string>
#include <time.h>

namespace bench {
namespace {

class FirstFrameWatch : public QObject {
public:
    explicit FirstFrameWatch(std::function<void(QWindow &)> shown) : m_shown(std::move(shown)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Expose || !watched->isWindowType() || watched->property(kSeen).toBool())
            return false;
        auto *window = static_cast<QWindow *>(watched);
        // A widget window paints and flushes while it handles its expose event, so the frame
        // is out once the window has handled it; the filter delivers it itself to see that.
        static_cast<QObject *>(window)->event(event);
        if (window->isExposed()) {
            watched->setProperty(kSeen, true);
            m_shown(*window);
        }
        return true;
    }

private:
    // On the window itself: a new window may reuse the address of a deleted one.
    static constexpr const char *kSeen = "bench-first-frame-seen";
    std::function<void(QWindow &)> m_shown;
};

} // namespace

std::int64_t monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

long peakMemoryKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

void onFirstFrame(std::function<void(QWindow &)> shown)
{
    QCoreApplication *application = QCoreApplication::instance();
    application->installEventFilter(new FirstFrameWatch(std::move(shown)));
}

} // namespace bench
