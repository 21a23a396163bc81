// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/tables.h"

#include <type_traits>
#include <vector>

namespace screens {
namespace {

using ui::Align;
using ui::Kind;
using ui::Picture;

constexpr QRgb kTeal = 0x00C0C0;
constexpr QRgb kTitleGrey = 0x808080;
constexpr QRgb kQuestionGrey = 0xE0E0E0;
constexpr ui::Decipoints k12pt = 120;
constexpr ui::Decipoints k13_5pt = 135;
constexpr ui::Decipoints k18pt = 180;
constexpr ui::Decipoints k24pt = 240;

constexpr ui::ControlRecord question(const char *text, ui::Box box, std::optional<QRgb> background = {})
{
    return {.name = "Label1", .kind = Kind::Label, .box = box, .caption = text, .textColour = kTeal,
            .background = background, .align = Align::Centre, .font = k24pt};
}

constexpr ui::ControlRecord feedback(ui::Box box, ui::Decipoints font = k18pt, Align align = Align::Centre)
{
    return {.name = "Label2", .kind = Kind::Label, .box = box, .textColour = kTeal, .align = align, .font = font,
            .announced = true};
}

constexpr ui::ControlRecord option(const char *name, ui::Box box, const char *caption, ui::Decipoints font = ui::kDefaultFont)
{
    return {.name = name, .kind = Kind::Button, .box = box, .caption = caption, .font = font};
}

constexpr ui::ControlRecord picture(const char *name, ui::Box box, Picture picture, bool stretch = false)
{
    return {.name = name, .kind = Kind::Picture, .box = box, .picture = picture, .stretch = stretch};
}

// A picture that is clicked: an answer, the way on, the way out.
constexpr ui::ControlRecord pressed(ui::ControlRecord picture)
{
    picture.clicks = true;
    return picture;
}

constexpr ui::ControlRecord arrow(const char *name, ui::Box box)
{
    return pressed(picture(name, box, Picture::Arrow, true));
}

// Form1
constexpr ui::ControlRecord kTitleControls[]{
    {.name = "Label1", .kind = Kind::Label, .box = {224, 272, 305, 49},
     .caption = "Un juego de Lucía Ferrer y Tomás Aguirre", .background = kTitleGrey, .align = Align::Centre,
     .font = k13_5pt},
    arrow("Image2", {568, 464, 112, 64}),
    picture("Image1", {80, 16, 599, 115}, Picture::Banner),
};

// Form2
constexpr ui::ControlRecord kFullNameControls[]{
    option("Command4", {400, 448, 281, 41}, "Albus Percival Wulfric Dumbledore Brian"),
    option("Command3", {400, 392, 281, 41}, "Albus Brian Percival Dumbledore"),
    option("Command2", {64, 448, 281, 41}, "Albus Percival Wulfric Brian Dumbledore"),
    option("Command1", {64, 392, 281, 41}, "Albus Dumbledore"),
    feedback({304, 504, 137, 41}),
    arrow("Image2", {592, 504, 112, 64}),
    picture("Image1", {224, 80, 300, 300}, Picture::CharacterPortrait),
    question("¿Cuál es el nombre completo del siguiente personaje?", {32, 8, 665, 121}),
};
constexpr const char *kFourOptions[]{"Command1", "Command2", "Command3", "Command4"};

// Form3
constexpr ui::ControlRecord kLastBookControls[]{
    option("Command3", {576, 448, 113, 33}, "Animales Fantasticos y donde encontrarlos"),
    option("Command2", {328, 448, 113, 33}, "Misterio del Prinicpe"),
    option("Command1", {80, 448, 113, 33}, "Beedle el Bardo"),
    feedback({304, 512, 137, 33}),
    arrow("Image4", {600, 504, 112, 64}),
    picture("Image3", {496, 80, 250, 413}, Picture::Cover3),
    picture("Image2", {264, 88, 250, 402}, Picture::Cover2),
    picture("Image1", {8, 88, 263, 400}, Picture::Cover1),
    question("¿Cuál fue el último libro escrito por LMVester?", {56, 24, 601, 129}),
};
constexpr const char *kThreeOptions[]{"Command1", "Command2", "Command3"};

// Form4 has no Command2.
constexpr ui::ControlRecord kActressControls[]{
    option("Command3", {408, 280, 177, 49}, "Luna Lovegood", k12pt),
    option("Command1", {88, 280, 177, 49}, "Bellatrix Lestrange", k12pt),
    feedback({280, 416, 113, 33}, k18pt, Align::Left),
    arrow("Image2", {576, 488, 112, 64}),
    question("¿Que personaje representa Ilsa Varnhold?", {96, 40, 537, 89}),
};
constexpr const char *kFirstAndThird[]{"Command1", "Command3"};

// Form5
constexpr ui::ControlRecord kActorControls[]{
    option("Command2", {424, 352, 169, 49}, "Karkaroff", k12pt),
    option("Command1", {120, 352, 169, 49}, "Tadeo Brunelli?", k12pt),
    feedback({248, 440, 209, 49}),
    arrow("Image4", {568, 496, 112, 64}),
    picture("Image1", {264, 120, 200, 176}, Picture::ActorPortrait),
    question("¿Que personaje es el siguiente actor?", {112, 32, 513, 129}),
};
constexpr const char *kTwoOptions[]{"Command1", "Command2"};

// Form6 has no Image2; Image1 lies over Image3.
constexpr ui::ControlRecord kFilmStillControls[]{
    feedback({296, 504, 161, 33}),
    pressed(picture("Image1", {376, 176, 450, 300}, Picture::FilmStillA)),
    pressed(picture("Image3", {16, 176, 450, 300}, Picture::FilmStillB)),
    question("¿cuál de las siguientes imégenes pertenece a la película prisionero de azkaban?", {112, 8, 529, 161}),
    arrow("Image4", {584, 496, 112, 64}),
};
constexpr const char *kFilmStillOptions[]{"Image1", "Image3"};

// Form7
constexpr ui::ControlRecord kParentsJobControls[]{
    option("Command1", {208, 240, 225, 57}, "respuesta"),
    arrow("Image4", {576, 496, 112, 64}),
    feedback({272, 440, 169, 41}),
    question("¿Cual es la profesion de los padres de Hermione?", {128, 40, 513, 89}),
};
constexpr const char *kOnlyCommand1[]{"Command1"};

// Form8
constexpr ui::ControlRecord kSpiritControls[]{
    arrow("Image4", {592, 496, 112, 64}),
    feedback({264, 456, 201, 57}),
    pressed(picture("Image2", {400, 144, 282, 290}, Picture::StagSpirit)),
    pressed(picture("Image1", {48, 136, 270, 291}, Picture::OtterSpirit, true)),
    question("¿cuál es  el patronus de tobin?", {176, 16, 361, 101}),
};
constexpr const char *kSpiritOptions[]{"Image1", "Image2"};

// Form9
constexpr ui::ControlRecord kVictimControls[]{
    option("Command2", {440, 256, 177, 49}, "Fred Weasley"),
    option("Command1", {96, 256, 177, 49}, "George Weasley"),
    feedback({264, 400, 201, 41}, k24pt),
    arrow("Image4", {568, 472, 112, 64}),
    question("¿cuál de los siguientes personajes es una de las victimas de Las reliquias de la muerte?",
             {48, 64, 649, 81}, kQuestionGrey),
};

// Form10: standard label colours.
constexpr ui::ControlRecord kStatisticsControls[]{
    {.name = "Command1", .kind = Kind::Button, .box = {72, 264, 193, 57}, .caption = "ver estadisticas",
     .background = kTeal, .font = k18pt},
    pressed(picture("Image2", {616, 464, 56, 56}, Picture::StopSign, true)),
    picture("Image1", {88, 8, 599, 115}, Picture::Banner),
    {.name = "Label4", .kind = Kind::Label, .box = {512, 400, 57, 33}, .font = k24pt, .announced = true},
    {.name = "Label3", .kind = Kind::Label, .box = {512, 168, 57, 33}, .font = k24pt, .announced = true},
    {.name = "Label2", .kind = Kind::Label, .box = {320, 400, 121, 33}, .caption = "incorrectas",
     .align = Align::Centre, .font = k13_5pt},
    {.name = "Label1", .kind = Kind::Label, .box = {328, 168, 121, 33}, .caption = "correctas",
     .align = Align::Centre, .font = k13_5pt},
};

// Read out as each window appears: the credit line and how to start; the question; on the
// picture questions, the pictures with their keys, since no control there takes the focus.
constexpr const char *kCreditAndStart[]{"Label1", "Image2"};
constexpr const char *kQuestion[]{"Label1"};
constexpr const char *kQuestionAndFilmStills[]{"Label1", "Image1", "Image3"};
constexpr const char *kQuestionAndSpirits[]{"Label1", "Image1", "Image2"};

} // namespace

const std::array<ScreenKind, app::kScreenCount> kChain{
    Title{{"Form1", {734, 575}, kTitleGrey, kTitleControls, {}, "Image2", kCreditAndStart}},
    ChoiceQuestion{{"Form2", {731, 575}, {}, kFullNameControls, kFourOptions, "Image2", kQuestion}, kFourOptions,
                   "Command2"},
    ChoiceQuestion{{"Form3", {732, 575}, {}, kLastBookControls, kThreeOptions, "Image4", kQuestion}, kThreeOptions,
                   "Command1"},
    ChoiceQuestion{{"Form4", {732, 575}, {}, kActressControls, kFirstAndThird, "Image2", kQuestion}, kFirstAndThird,
                   "Command1"},
    ChoiceQuestion{{"Form5", {735, 575}, {}, kActorControls, kTwoOptions, "Image4", kQuestion}, kTwoOptions,
                   "Command2"},
    ChoiceQuestion{{"Form6", {735, 577}, {}, kFilmStillControls, {}, "Image4", kQuestionAndFilmStills},
                   kFilmStillOptions, "Image1"},
    TypedQuestion{{"Form7", {734, 580}, {}, kParentsJobControls, kOnlyCommand1, "Image4", kQuestion}, "dentistas",
                  "ingresos", "ingresa la respuesta"},
    ChoiceQuestion{{"Form8", {730, 580}, {}, kSpiritControls, {}, "Image4", kQuestionAndSpirits}, kSpiritOptions,
                   "Image2"},
    ChoiceQuestion{{"Form9", {735, 580}, {}, kVictimControls, kTwoOptions, "Image4", kQuestion}, kTwoOptions,
                   "Command2"},
    Statistics{{"Form10", {733, 580}, {}, kStatisticsControls, kOnlyCommand1, "Image2"}},
};

const ScreenKind &kindOf(app::ScreenId id) { return kChain.at(static_cast<std::size_t>(id) - 1); }

const ui::ScreenDescription &description(app::ScreenId id)
{
    return std::visit([](const auto &kind) -> const ui::ScreenDescription & { return kind.screen; }, kindOf(id));
}

const char *nameOf(app::ScreenId id) { return description(id).name; }

const ChoiceQuestion *choiceQuestion(app::ScreenId id) { return std::get_if<ChoiceQuestion>(&kindOf(id)); }

std::span<const app::ScreenId> questionScreens()
{
    static const std::vector<app::ScreenId> questions = [] {
        std::vector<app::ScreenId> found;
        for (int n = 1; n <= app::kScreenCount; ++n) {
            const auto id = static_cast<app::ScreenId>(n);
            const bool counts = std::visit(
                [](const auto &kind) {
                    return std::is_base_of_v<QuestionScreen, typename std::decay_t<decltype(kind)>::Screen>;
                },
                kindOf(id));
            if (counts)
                found.push_back(id);
        }
        return found;
    }();
    return questions;
}

} // namespace screens
