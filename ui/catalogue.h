#pragma once

#include "ui/description.h"

#include <QIcon>
#include <QImage>
#include <QSize>

namespace ui {

struct CatalogueEntry {
    Picture picture;
    const char *resource; // compiled-in file
    QSize natural;
    const char *spokenName; // what a screen reader says for it
};

std::span<const CatalogueEntry> catalogue();
const CatalogueEntry &entry(Picture picture);

// The picture at its natural size (the 32x32 image of an icon). Decoded once, kept for the
// life of the program.
const QImage &image(Picture picture);

// The lightning bolt with both of its sizes, for window and program icon.
QIcon programIcon();

} // namespace ui
