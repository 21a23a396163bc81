// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/catalogue.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

#include <array>
#include <vector>

namespace ui {
namespace {

constexpr std::array kCatalogue{
    CatalogueEntry{Picture::LightningBolt, ":/assets/bolt.ico", ":/assets/bolt.ico", {32, 32}, "rayo"},
    CatalogueEntry{Picture::Arrow, ":/assets/arrow.ico", ":/assets/arrow.ico", {32, 32}, "ir a la siguiente pantalla"},
    CatalogueEntry{Picture::StopSign, ":/assets/stop.ico", ":/assets/stop.ico", {32, 32}, "salir del juego"},
    CatalogueEntry{Picture::Banner, ":/assets/banner.jpg", ":/assets/banner@2x.jpg", {599, 115}, "cartel con el título Quizarria"},
    CatalogueEntry{Picture::CharacterPortrait, ":/assets/character-portrait.jpg", ":/assets/character-portrait@2x.jpg", {300, 300},
                   "retrato de un mago anciano con sombrero puntiagudo y larga barba, que señala"},
    CatalogueEntry{Picture::Cover1, ":/assets/cover-1.jpg", ":/assets/cover-1@2x.jpg", {263, 400}, "portada de Beedle el Bardo"},
    CatalogueEntry{Picture::Cover2, ":/assets/cover-2.jpg", ":/assets/cover-2@2x.jpg", {250, 402}, "portada de Misterio del Prinicpe"},
    CatalogueEntry{Picture::Cover3, ":/assets/cover-3.jpg", ":/assets/cover-3@2x.jpg", {250, 413},
                   "portada de Animales Fantasticos y donde encontrarlos"},
    CatalogueEntry{Picture::ActorPortrait, ":/assets/actor-portrait.jpg", ":/assets/actor-portrait@2x.jpg", {200, 176},
                   "retrato de un actor de pelo largo y barba"},
    CatalogueEntry{Picture::FilmStillA, ":/assets/film-still-a.jpg", ":/assets/film-still-a@2x.jpg", {450, 300},
                   "escena de película: alumnos con túnica en un prado ante un castillo"},
    CatalogueEntry{Picture::FilmStillB, ":/assets/film-still-b.jpg", ":/assets/film-still-b@2x.jpg", {450, 300},
                   "escena de película: magos adultos en un patio de piedra"},
    CatalogueEntry{Picture::OtterSpirit, ":/assets/otter-spirit.jpg", ":/assets/otter-spirit@2x.jpg", {150, 115}, "nutria luminosa"},
    CatalogueEntry{Picture::StagSpirit, ":/assets/stag-spirit.jpg", ":/assets/stag-spirit@2x.jpg", {282, 290}, "ciervo luminoso"},
};

constexpr bool inPictureOrder()
{
    for (std::size_t i = 0; i < kCatalogue.size(); ++i)
        if (static_cast<std::size_t>(kCatalogue[i].picture) != i)
            return false;
    return true;
}
static_assert(inPictureOrder(), "entry() indexes the catalogue by picture");

// The images of an icon file up to a size, without decoding the larger ones.
std::vector<QImage> loadUpTo(const char *resource, QSize largest)
{
    std::vector<QImage> images;
    QImageReader reader(QString::fromLatin1(resource));
    do {
        if (largest.boundedTo(reader.size()) == reader.size())
            images.push_back(reader.read());
    } while (reader.jumpToNextImage());
    return images;
}

// Only the image of the size asked for is decoded: at a ratio of 1 no larger one costs anything.
QImage load(const char *resource, QSize size)
{
    QImageReader reader(QString::fromLatin1(resource));
    do {
        if (reader.size() == size)
            return reader.read();
    } while (reader.jumpToNextImage());
    return {};
}

} // namespace

std::span<const CatalogueEntry> catalogue() { return kCatalogue; }

const CatalogueEntry &entry(Picture picture) { return kCatalogue.at(static_cast<std::size_t>(picture)); }

const QImage &image(Picture picture, qreal devicePixelRatio)
{
    // QImage, not QPixmap: it is plain memory and may outlive the application object.
    static std::array<QImage, kCatalogue.size()> natural;
    static std::array<QImage, kCatalogue.size()> sharp;
    const CatalogueEntry &e = entry(picture);
    const auto index = static_cast<std::size_t>(picture);
    if (devicePixelRatio <= 1) {
        if (natural[index].isNull())
            natural[index] = load(e.resource, e.natural);
        return natural[index];
    }
    if (sharp[index].isNull()) {
        sharp[index] = load(e.sharpResource, e.natural * kSharpScale);
        sharp[index].setDevicePixelRatio(kSharpScale);
    }
    return sharp[index];
}

QIcon programIcon()
{
    // Every window sets it, and decoding the icon file was most of the cost of making a screen.
    // Its largest image is for screens above a ratio of 1, where a window's icon takes twice the
    // pixels; at 1 it is neither decoded nor handed to the window system.
    const bool sharp = qGuiApp && qGuiApp->devicePixelRatio() > 1;
    static std::array<std::vector<QImage>, 2> frames;
    std::vector<QImage> &wanted = frames.at(sharp);
    if (wanted.empty()) {
        const CatalogueEntry &bolt = entry(kProgramIcon);
        wanted = loadUpTo(bolt.resource, sharp ? bolt.natural * kSharpScale : bolt.natural);
    }
    QIcon icon;
    for (const QImage &frame : wanted)
        icon.addPixmap(QPixmap::fromImage(frame));
    return icon;
}

} // namespace ui
