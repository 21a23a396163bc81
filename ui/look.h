// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/description.h"

#include <QFont>
#include <QString>

class QApplication;

namespace ui {

// One style, palette, default font and language everywhere, so that no desktop theme, DPI
// setting or locale moves a pixel of the fixed layouts or puts an English word on screen.
void applyLook(QApplication &app);

// The face that stands in for the layouts' "MS Sans Serif", at a size given in tenths of a
// point, or the default dialog font for kDefaultFont. Sizes are set in pixels at 96 dpi.
QFont fontFor(Decipoints size);

int pixelsFor(Decipoints size);

// The toolkit's own Spanish caption for its standard OK and Cancel buttons. A desktop theme
// may give these buttons other captions (GNOME's add a mnemonic), so dialogs set them.
QString okText();
QString cancelText();

} // namespace ui
