#pragma once

#include "ui/description.h"

class QWidget;

namespace ui {

// Turns a description into the window's settings and child controls, named as in the
// description. The window is left hidden.
void build(QWidget &window, const ScreenDescription &description);

// How a label of this record lays out and draws its caption (what QLabel hands to the style).
int labelTextFlags(const ControlRecord &record);

} // namespace ui
