// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QObject>

class QKeyEvent;
class QWidget;

namespace ui {

// Tells a key held down from one pressed anew, for the whole program: a held key must act once,
// however long the player holds it.
//
// Workaround: Qt 6.4: its X11 plugin marks a key's repeat only when the repeated press is already queued.
// (Qt 6.8's looks ahead the same way.) A held key repeats as a release and a press with one time stamp; the toolkit reports the pair
// as a real release and press when the press comes a moment late (as it often does right after
// a window changes). So a press stamped like the release of the same key before it is a repeat
// too. The toolkit's own tests stamp no time (0): those presses are always new.
class HeldKeys : public QObject {
    Q_OBJECT
public:
    // Watches every key release of the application; once, before any window shows.
    static void watch();

    // Whether a key press only repeats a key held down.
    static bool isRepeat(const QKeyEvent &press);

    // Keeps a window from taking the repeats of keys that were held down before it appeared:
    // the key that opened a dialog must not go on typing into it. A key pressed anew in the
    // window repeats there as usual.
    static void ignoreKeysHeldBefore(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    // When each key was last released, on the window system's clock.
    QHash<int, quint64> m_releasedAt;
};

} // namespace ui
