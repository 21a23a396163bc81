// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/heldkeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSet>
#include <QWidget>

#include <utility>

namespace ui {
namespace {

HeldKeys *theWatcher = nullptr;

// Lets one window take the repeats of the keys pressed anew in it, and no others. It watches
// the whole application, as keys go to the window's focused control, and goes with the window.
class RepeatsOfFreshKeys : public QObject {
public:
    explicit RepeatsOfFreshKeys(QWidget &window) : QObject(&window), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *widget = qobject_cast<const QWidget *>(watched);
        if (event->type() == QEvent::KeyPress && widget && widget->window() == &m_window) {
            const auto &press = static_cast<const QKeyEvent &>(*event);
            if (!HeldKeys::isRepeat(press))
                m_pressedHere.insert(press.key());
            else if (!m_pressedHere.contains(press.key()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget &m_window;
    QSet<int> m_pressedHere;
};

} // namespace

void HeldKeys::watch()
{
    if (theWatcher || !QCoreApplication::instance())
        return;
    theWatcher = new HeldKeys(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(theWatcher);
}

bool HeldKeys::isRepeat(const QKeyEvent &press)
{
    if (press.isAutoRepeat())
        return true;
    if (!theWatcher || press.timestamp() == 0)
        return false;
    // The watcher may have seen this press already, or not yet (another filter asks first).
    const Stroke stroke{QEvent::KeyPress, press.key(), press.timestamp()};
    const Stroke &before = theWatcher->m_latest == stroke ? theWatcher->m_before : theWatcher->m_latest;
    return before == Stroke{QEvent::KeyRelease, press.key(), press.timestamp()};
}

void HeldKeys::ignoreKeysHeldBefore(QWidget &window)
{
    QCoreApplication::instance()->installEventFilter(new RepeatsOfFreshKeys(window));
}

bool HeldKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        const Stroke stroke{event->type(), key.key(), key.timestamp()};
        // A key event passes here again for each widget it goes up to: it is one stroke.
        if (stroke != m_latest)
            m_before = std::exchange(m_latest, stroke);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
