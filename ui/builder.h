// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/description.h"

#include <QWidget>

namespace ui {

// A top-level window made from a screen's table, left hidden. Assistive tools describe these
// windows, and only these, with what the screen reads as it appears.
class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    explicit ScreenWindow(const ScreenDescription &description);
};

// Turns a description into the window's settings and child controls, named as in the
// description. The window is left hidden.
void build(QWidget &window, const ScreenDescription &description);

// One control of a window, as `build` makes it, hidden in `window`.
QWidget *makeControl(const ControlRecord &record, QWidget &window);

// The window's own colour, if it has one; its controls take it where they show the window's.
void setBackground(QWidget &window, std::optional<QRgb> background);

// How a label of this record lays out and draws its caption (what QLabel hands to the style).
int labelTextFlags(const ControlRecord &record);

} // namespace ui
