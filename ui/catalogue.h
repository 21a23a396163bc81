// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/description.h"
#include "ui/picture.h"

#include <QIcon>
#include <QImage>
#include <QSize>

namespace ui {

// Every picture is made at its natural size and at twice that, for screens with a device pixel
// ratio above 1.
inline constexpr int kSharpScale = 2;

// The picture that is the program's and every window's icon; every other picture is shown by a
// screen's table.
inline constexpr Picture kProgramIcon = Picture::LightningBolt;

struct CatalogueEntry {
    Picture picture;
    const char *resource;      // compiled-in file with the picture at its natural size
    const char *sharpResource; // the one with it at twice the size (an icon holds both)
    QSize natural;
    const char *spokenName; // what a screen reader says for it
};

std::span<const CatalogueEntry> catalogue();
const CatalogueEntry &entry(Picture picture);

// The picture made for a device pixel ratio: at 1 (or less) the picture at its natural size
// (the 32x32 image of an icon); above 1 the one at twice the natural size, which says so in its
// own device pixel ratio, so it is drawn at the natural size in logical pixels. Each is decoded
// on first use and kept for the life of the program: a screen at 1 never decodes a sharp one.
const QImage &image(Picture picture, qreal devicePixelRatio = 1);

// The lightning bolt for window and program icon: its 32x32 and 16x16 images, and its 64x64 one
// where a screen has a device pixel ratio above 1.
QIcon programIcon();

} // namespace ui
