#pragma once

#include "ui/description.h"

class QWidget;

namespace ui {

// Turns a description into the window's settings and child controls, named as in the
// description. The window is left hidden.
void build(QWidget &window, const ScreenDescription &description);

} // namespace ui
