// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/registry.h"
#include "ui/builder.h"
#include "ui/description.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QList>
#include <QWidget>

#include <functional>

namespace app {

// A window of the quiz, built from its description. The registry shows, hides and owns it.
class Screen : public ui::ScreenWindow {
    Q_OBJECT
public:
    Screen(ScreenId id, const ui::ScreenDescription &description, ScreenRegistry &registry);

    ScreenId id() const { return m_id; }

    // The keys that do what the forward control does (AvPág, and Alt+Right as in a browser).
    static QList<QKeySequence> moveOnKeys();

    // Gives back a hidden screen's native window and drawing buffer; its widgets and their
    // state stay, and showing it again makes a new window.
    void releaseWindow();

    // A control by its name (Label1, Command2, Image4); throws if the screen has none.
    QWidget &control(const char *name) const;
    template <typename T> T &control(const char *name) const { return dynamic_cast<T &>(control(name)); }

protected:
    ScreenRegistry &registry() const { return m_registry; }

    // A control that is clicked, a push button or a picture; throws for any other.
    QAbstractButton &pressable(const char *name) const;

    // Runs the handler on each click of a button or picture.
    void onClick(const char *name, std::function<void()> handler);

    // Keys that click a button or picture of this window while it is active, so they run its
    // click handlers and, like the mouse, do nothing while it is disabled. Focus is untouched.
    void onKeys(const QList<QKeySequence> &keys, const char *name);

    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Tells a screen reader the keys that click a control, in its description.
    void tellKeys(const QList<QKeySequence> &keys, const char *name);
    // Moves on for a move-on key; whether it was one.
    bool movedOn(QKeyEvent *event);

    // What a screen reader reads after the caption as the window appears.
    QString arrivalText() const;

    ScreenId m_id;
    ScreenRegistry &m_registry;
    std::span<const char *const> m_readOnArrival;
    QAbstractButton *m_forward = nullptr;
};

} // namespace app
