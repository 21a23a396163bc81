// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QEvent>
#include <QObject>

class QKeyEvent;
class QWidget;

namespace ui {

// Tells a key held down from one pressed anew, for the whole program: a held key must act once,
// however long the player holds it.
//
// Workaround: Qt 6.4: its X11 plugin marks a key's repeat only when the repeated press is already queued.
// (Qt 6.8's looks ahead the same way; e2e_held_keys passes on Qt 6.11 with it, not tried without.)
// A held key repeats as a release and a press with one time
// stamp, one right after the other; the toolkit reports the pair as a real release and press when
// the press comes a moment late (as it often does right after a window changes). So a press that
// comes right after the release of the same key, stamped alike, is a repeat too. A time of 0 is
// none: such a press is always new.
class HeldKeys : public QObject {
    Q_OBJECT
public:
    // Watches every key of the application; once, before any window shows.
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

    // A key press or release, as the window system stamped it.
    struct Stroke {
        QEvent::Type type = QEvent::None;
        int key = 0;
        quint64 at = 0;
        bool operator==(const Stroke &) const = default;
    };

    // The latest key press or release, and the one before it.
    Stroke m_latest;
    Stroke m_before;
};

} // namespace ui
