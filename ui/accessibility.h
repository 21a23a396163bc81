// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace ui {

// Tells screen readers what the pictures are: each is named from the catalogue, and one that
// takes clicks is a button that can be pressed. Labels, buttons and windows are described by
// the toolkit itself, but for the labels that announce news (AnnouncedLabel). Calling it again
// does nothing.
void installAccessibility();

} // namespace ui
