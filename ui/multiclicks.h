// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QSet>

#include <optional>

class QMouseEvent;
class QWidget;

namespace ui {

// Tells what a press of the pointer is, for every window of the program: the first press of a
// multi-click, the rest of one, or a click of its own. The desktop counts a press as the rest of
// a multi-click when it is of the same button as the press before, within its double-click
// interval and distance of it, however many clicks came before. Such a press acts as usual on
// what was on view at the multi-click's first press, and on nothing of a window that appeared
// since: the next screen, or a dialog, comes up under the pointer, often with a control where
// the one clicked was, and the player only meant the one click.
class MultiClicks : public QObject {
    Q_OBJECT
public:
    // Watches every press of the application; once, before any window shows.
    static void watch();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    // A press as the window system stamped it: the time is on the clock that stamps the
    // pointer's events, which the toolkit tells double-clicks by; the place is on the desktop.
    struct Press {
        Qt::MouseButton button = Qt::NoButton;
        quint64 at = 0;
        QPointF where;
        bool released = false; // its button is up again
        bool eaten = false;    // it acts on nothing, and its release neither
    };

    // Whether a press, not seen before, is a later click of the multi-click of the press before.
    bool continuesMultiClick(const QMouseEvent &press) const;
    // Whether a press event is the latest press again, on its way up to a parent or as the
    // toolkit's double-click event of it.
    bool isLatest(const QMouseEvent &press) const;

    std::optional<Press> m_latest;
    // The windows shown since the multi-click's first press; compared by address only, as a
    // window may be gone by the next press.
    QSet<const QWidget *> m_appeared;
};

} // namespace ui
