#pragma once

#include "ui/description.h"

#include <QFont>

class QApplication;

namespace ui {

// One style, palette and default font everywhere, so that no desktop theme or DPI setting
// moves a pixel of the fixed layouts.
void applyLook(QApplication &app);

// The face that stands in for the layouts' "MS Sans Serif", at a size given in tenths of a
// point, or the default dialog font for kDefaultFont. Sizes are set in pixels at 96 dpi.
QFont fontFor(Decipoints size);

int pixelsFor(Decipoints size);

} // namespace ui
