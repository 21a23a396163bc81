// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/heldkeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSet>
#include <QWidget>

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
    const auto released = theWatcher->m_releasedAt.constFind(press.key());
    return released != theWatcher->m_releasedAt.cend() && *released == press.timestamp();
}

void HeldKeys::ignoreKeysHeldBefore(QWidget &window)
{
    QCoreApplication::instance()->installEventFilter(new RepeatsOfFreshKeys(window));
}

// Sees each release once for every widget it passes on its way up: the time is the same each time.
bool HeldKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto &release = static_cast<const QKeyEvent &>(*event);
        m_releasedAt.insert(release.key(), release.timestamp());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
