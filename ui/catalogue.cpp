#include "ui/catalogue.h"

#include <QImageReader>
#include <QPixmap>

#include <array>
#include <vector>

namespace ui {
namespace {

constexpr std::array kCatalogue{
    CatalogueEntry{Picture::LightningBolt, ":/assets/bolt.ico", {32, 32}, "rayo"},
    CatalogueEntry{Picture::Arrow, ":/assets/arrow.ico", {32, 32}, "ir a la siguiente pantalla"},
    CatalogueEntry{Picture::StopSign, ":/assets/stop.ico", {32, 32}, "salir del juego"},
    CatalogueEntry{Picture::Banner, ":/assets/banner.jpg", {599, 115}, "cartel con el título Quizarria"},
    CatalogueEntry{Picture::CharacterPortrait, ":/assets/character-portrait.jpg", {300, 300},
                   "retrato de un mago anciano con sombrero puntiagudo y larga barba, que señala"},
    CatalogueEntry{Picture::Cover1, ":/assets/cover-1.jpg", {263, 400}, "portada de Beedle el Bardo"},
    CatalogueEntry{Picture::Cover2, ":/assets/cover-2.jpg", {250, 402}, "portada de Misterio del Prinicpe"},
    CatalogueEntry{Picture::Cover3, ":/assets/cover-3.jpg", {250, 413},
                   "portada de Animales Fantasticos y donde encontrarlos"},
    CatalogueEntry{Picture::ActorPortrait, ":/assets/actor-portrait.jpg", {200, 176},
                   "retrato de un actor de pelo largo y barba"},
    CatalogueEntry{Picture::FilmStillA, ":/assets/film-still-a.jpg", {450, 300},
                   "escena de película: alumnos con túnica en un prado ante un castillo"},
    CatalogueEntry{Picture::FilmStillB, ":/assets/film-still-b.jpg", {450, 300},
                   "escena de película: magos adultos en un patio de piedra"},
    CatalogueEntry{Picture::OtterSpirit, ":/assets/otter-spirit.jpg", {150, 115}, "nutria luminosa"},
    CatalogueEntry{Picture::StagSpirit, ":/assets/stag-spirit.jpg", {282, 290}, "ciervo luminoso"},
};

constexpr bool inPictureOrder()
{
    for (std::size_t i = 0; i < kCatalogue.size(); ++i)
        if (static_cast<std::size_t>(kCatalogue[i].picture) != i)
            return false;
    return true;
}
static_assert(inPictureOrder(), "entry() indexes the catalogue by picture");

// Icons hold several images; the catalogue's picture is the one at the natural size.
std::vector<QImage> readAll(const char *resource)
{
    std::vector<QImage> images;
    QImageReader reader(QString::fromLatin1(resource));
    do {
        QImage frame = reader.read();
        if (!frame.isNull())
            images.push_back(std::move(frame));
    } while (reader.jumpToNextImage());
    return images;
}

QImage load(const CatalogueEntry &e)
{
    for (QImage &frame : readAll(e.resource))
        if (frame.size() == e.natural)
            return frame;
    return {};
}

} // namespace

std::span<const CatalogueEntry> catalogue() { return kCatalogue; }

const CatalogueEntry &entry(Picture picture) { return kCatalogue.at(static_cast<std::size_t>(picture)); }

const QImage &image(Picture picture)
{
    // QImage, not QPixmap: it is plain memory and may outlive the application object.
    static std::array<QImage, kCatalogue.size()> cache;
    QImage &slot = cache.at(static_cast<std::size_t>(picture));
    if (slot.isNull())
        slot = load(entry(picture));
    return slot;
}

QIcon programIcon()
{
    // Every window sets it, and decoding the icon file was most of the cost of making a screen.
    static const std::vector<QImage> frames = readAll(entry(Picture::LightningBolt).resource);
    QIcon icon;
    for (const QImage &frame : frames)
        icon.addPixmap(QPixmap::fromImage(frame));
    return icon;
}

} // namespace ui
