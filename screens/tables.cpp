// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/tables.h"
#include "ui/picture.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <vector>

namespace screens {
namespace {

using ui::Align;
using ui::Kind;
using ui::Picture;

// Holds the whole quiz as compile-time data. Small builder functions make control records, an
// array per screen gathers them topmost first, and kChain joins those arrays into one row per
// screen. Static assertions then walk the rows, so a misspelt control name or a second right
// answer stops the build. The functions at the end read kChain at run time, with a row's index
// serving as its ScreenId. They hand out pointers, references and spans into static data, which
// stay valid for the whole run.
constexpr QRgb kTeal = 0x00C0C0;
// QRgb is laid out as 0xAARRGGBB, and these colours leave the alpha byte at zero. QColor's QRgb
// constructor ignores that byte; code that honoured it would see them as fully transparent.
constexpr QRgb kTitleGrey = 0x808080;
constexpr QRgb kQuestionGrey = 0xE0E0E0;
// Tenths of a point, so 13.5 points stays a whole number: 135.
constexpr ui::Decipoints k12pt = 120;
constexpr ui::Decipoints k13_5pt = 135;
constexpr ui::Decipoints k18pt = 180;
constexpr ui::Decipoints k24pt = 240;

// The name is fixed, so a screen's table can hold one question only: controls are looked up by
// name, and a second Label1 would be ambiguous. With no background passed, the optional stays
// empty.
constexpr ui::ControlRecord question(const char *text, ui::Box box, std::optional<QRgb> background = {})
{
    return {.name = "Label1", .kind = Kind::Label, .box = box, .caption = text, .textColor = kTeal,
            .background = background, .align = Align::Center, .font = k24pt};
}

// Has no caption, since its words come from the row's Verdict. The fixed name must match the
// saidIn("Label2") of the rows in kChain.
constexpr ui::ControlRecord verdict(ui::Box box, ui::Decipoints font = k18pt, Align align = Align::Center)
{
    return {.name = "Label2", .kind = Kind::Label, .box = box, .textColor = kTeal, .align = align, .font = font,
            .announced = true};
}

// Builds a plain button and leaves rightAnswer alone; right() sets that on the copy it returns.
// The reply button of Form7 is made here too, though it is not itself an answer.
constexpr ui::ControlRecord option(const char *name, ui::Box box, const char *caption, ui::Decipoints font = ui::kDefaultFont)
{
    return {.name = name, .kind = Kind::Button, .box = box, .caption = caption, .font = font};
}

// The record does not take clicks until it is passed through pressed(), so banners, covers and
// portraits stay plain pictures.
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

// The option that answers its question right.
constexpr ui::ControlRecord right(ui::ControlRecord option)
{
    option.rightAnswer = true;
    return option;
}

// The name differs between screens (Image2 or Image4), and the row's forward field must repeat the
// one used here.
constexpr ui::ControlRecord arrow(const char *name, ui::Box box)
{
    return pressed(picture(name, box, Picture::Arrow, true));
}

// What every question says of an answer, in its verdict label.
constexpr Verdict saidIn(const char *label) { return {.label = label, .right = "bien", .wrong = "mal"}; }

// Each screen's table lists its controls topmost first. Its options (and the buttons' focus
// order) are in the order of their keys, 1 first. What a screen reader reads as the window
// appears: on a question, the question; on the picture questions the pictures too, with their
// keys, since no control there takes the focus.

constexpr ui::ControlRecord kForm1Controls[]{
    {.name = "Label1", .kind = Kind::Label, .box = {224, 272, 305, 49},
     .caption = "Un juego de Lucía Ferrer y Tomás Aguirre", .background = kTitleGrey, .align = Align::Center,
     .font = k13_5pt},
    arrow("Image2", {568, 464, 112, 64}),
    picture("Image1", {80, 16, 599, 115}, Picture::Banner),
};
constexpr const char *kForm1Arrival[]{"Label1", "Image2"};

// The question comes last, so it lies beneath everything else. The buttons run from Command4 down
// to Command1 here because this order is about stacking; their keys come from kForm2Options
// instead.
constexpr ui::ControlRecord kForm2Controls[]{
    option("Command4", {400, 448, 281, 41}, "Albus Percival Wulfric Dumbledore Brian"),
    option("Command3", {400, 392, 281, 41}, "Albus Brian Percival Dumbledore"),
    right(option("Command2", {64, 448, 281, 41}, "Albus Percival Wulfric Brian Dumbledore")),
    option("Command1", {64, 392, 281, 41}, "Albus Dumbledore"),
    verdict({304, 504, 137, 41}),
    arrow("Image2", {592, 504, 112, 64}),
    picture("Image1", {224, 80, 300, 300}, Picture::CharacterPortrait),
    question("¿Cuál es el nombre completo del siguiente personaje?", {32, 8, 665, 121}),
};
// Serves as both the focus order and the list of answers in this screen's row, so the keys and the
// Tab order cannot drift apart. Command2, the right answer, gets key 2.
constexpr const char *kForm2Options[]{"Command1", "Command2", "Command3", "Command4"};
constexpr const char *kForm2Arrival[]{"Label1"};
// The portrait lies over the foot of the question's box.
constexpr ui::Overlap kForm2Overlaps[]{{"Image1", "Label1"}};

// Neighbouring covers share a strip: Image1 ends at 8 + 263 = 271 while Image2 starts at 264, and
// Image2 ends at 264 + 250 = 514 while Image3 starts at 496. The order of the rows therefore
// decides which cover shows in each strip.
constexpr ui::ControlRecord kForm3Controls[]{
    option("Command3", {576, 448, 113, 33}, "Animales Fantasticos y donde encontrarlos"),
    option("Command2", {328, 448, 113, 33}, "Misterio del Prinicpe"),
    right(option("Command1", {80, 448, 113, 33}, "Beedle el Bardo")),
    verdict({304, 512, 137, 33}),
    arrow("Image4", {600, 504, 112, 64}),
    picture("Image3", {496, 80, 250, 413}, Picture::Cover3),
    picture("Image2", {264, 88, 250, 402}, Picture::Cover2),
    picture("Image1", {8, 88, 263, 400}, Picture::Cover1),
    question("¿Cuál fue el último libro escrito por LMVester?", {56, 24, 601, 129}),
};
constexpr const char *kForm3Options[]{"Command1", "Command2", "Command3"};
constexpr const char *kForm3Arrival[]{"Label1"};
// The covers lie over each other and over the question, each book's button over its cover.
constexpr ui::Overlap kForm3Overlaps[]{
    {"Command1", "Image1"}, {"Command2", "Image2"}, {"Command3", "Image3"}, {"Image3", "Image2"},
    {"Image2", "Image1"},   {"Image3", "Label1"},   {"Image2", "Label1"},   {"Image1", "Label1"},
};

// No Command2 here.
constexpr ui::ControlRecord kForm4Controls[]{
    option("Command3", {408, 280, 177, 49}, "Luna Lovegood", k12pt),
    right(option("Command1", {88, 280, 177, 49}, "Bellatrix Lestrange", k12pt)),
    verdict({280, 416, 113, 33}, k18pt, Align::Left),
    arrow("Image2", {576, 488, 112, 64}),
    question("¿Que personaje representa Ilsa Varnhold?", {96, 40, 537, 89}),
};
// A key follows the position in this list, not the digit in the name: key 2 belongs to Command3.
constexpr const char *kForm4Options[]{"Command1", "Command3"};
constexpr const char *kForm4Arrival[]{"Label1"};

constexpr ui::ControlRecord kForm5Controls[]{
    right(option("Command2", {424, 352, 169, 49}, "Karkaroff", k12pt)),
    option("Command1", {120, 352, 169, 49}, "Tadeo Brunelli?", k12pt),
    verdict({248, 440, 209, 49}),
    arrow("Image4", {568, 496, 112, 64}),
    picture("Image1", {264, 120, 200, 176}, Picture::ActorPortrait),
    question("¿Que personaje es el siguiente actor?", {112, 32, 513, 129}),
};
constexpr const char *kForm5Options[]{"Command1", "Command2"};
constexpr const char *kForm5Arrival[]{"Label1"};
// The question's box reaches down to 32 + 129 = 161 and the portrait starts at 120, so they share
// 41 units.
constexpr ui::Overlap kForm5Overlaps[]{{"Image1", "Label1"}};

// No Image2 here.
constexpr ui::ControlRecord kForm6Controls[]{
    verdict({296, 504, 161, 33}),
    right(pressed(picture("Image1", {376, 176, 450, 300}, Picture::FilmStillA))),
    pressed(picture("Image3", {16, 176, 450, 300}, Picture::FilmStillB)),
    question("¿cuál de las siguientes imégenes pertenece a la película prisionero de azkaban?", {112, 8, 529, 161}),
    arrow("Image4", {584, 496, 112, 64}),
};
// The answers are the pictures themselves. Image1 has key 1 although it stands on the right, at
// 376 against 16 for Image3.
constexpr const char *kForm6Options[]{"Image1", "Image3"};
constexpr const char *kForm6Arrival[]{"Label1", "Image1", "Image3"};
// Image3 reaches 16 + 450 = 466 and Image1 starts at 376, so Image1 covers a strip 90 wide.
constexpr ui::Overlap kForm6Overlaps[]{{"Image1", "Image3"}};

// No control is marked right() here: the typed reply is compared with the row's expected text, and
// the check for one right option looks at choice questions only.
constexpr ui::ControlRecord kForm7Controls[]{
    option("Command1", {208, 240, 225, 57}, "respuesta"),
    arrow("Image4", {576, 496, 112, 64}),
    verdict({272, 440, 169, 41}),
    question("¿Cual es la profesion de los padres de Hermione?", {128, 40, 513, 89}),
};
constexpr const char *kForm7TabOrder[]{"Command1"};
constexpr const char *kForm7Arrival[]{"Label1"};

constexpr ui::ControlRecord kForm8Controls[]{
    arrow("Image4", {592, 496, 112, 64}),
    verdict({264, 456, 201, 57}),
    right(pressed(picture("Image2", {400, 144, 282, 290}, Picture::StagSpirit))),
    pressed(picture("Image1", {48, 136, 270, 291}, Picture::OtterSpirit, true)),
    question("¿cuál es  el patronus de tobin?", {176, 16, 361, 101}),
};
// Here the keys do run from left to right: Image1 at 48, then Image2 at 400, which is the right
// answer.
constexpr const char *kForm8Options[]{"Image1", "Image2"};
constexpr const char *kForm8Arrival[]{"Label1", "Image1", "Image2"};

// The only question that passes a background of its own, and the only verdict set in 24 points.
constexpr ui::ControlRecord kForm9Controls[]{
    right(option("Command2", {440, 256, 177, 49}, "Fred Weasley")),
    option("Command1", {96, 256, 177, 49}, "George Weasley"),
    verdict({264, 400, 201, 41}, k24pt),
    arrow("Image4", {568, 472, 112, 64}),
    question("¿cuál de los siguientes personajes es una de las victimas de Las reliquias de la muerte?",
             {48, 64, 649, 81}, kQuestionGrey),
};
constexpr const char *kForm9Options[]{"Command1", "Command2"};
constexpr const char *kForm9Arrival[]{"Label1"};

// Standard label colours here.
constexpr ui::ControlRecord kForm10Controls[]{
    {.name = "Command1", .kind = Kind::Button, .box = {72, 264, 193, 57}, .caption = "ver estadisticas",
     .background = kTeal, .font = k18pt},
    pressed(picture("Image2", {616, 464, 56, 56}, Picture::StopSign, true)),
    picture("Image1", {88, 8, 599, 115}, Picture::Banner),
    {.name = "Label4", .kind = Kind::Label, .box = {512, 400, 57, 33}, .font = k24pt, .announced = true},
    {.name = "Label3", .kind = Kind::Label, .box = {512, 168, 57, 33}, .font = k24pt, .announced = true},
    {.name = "Label2", .kind = Kind::Label, .box = {320, 400, 121, 33}, .caption = "incorrectas",
     .align = Align::Center, .font = k13_5pt},
    {.name = "Label1", .kind = Kind::Label, .box = {328, 168, 121, 33}, .caption = "correctas",
     .align = Align::Center, .font = k13_5pt},
};
constexpr const char *kForm10TabOrder[]{"Command1"};
// Each number is paired with the word on its own line: Label3 and Label1 both sit at 168, Label4
// and Label2 at 400. Totals of 6 and 2 are spoken as "correctas 6. incorrectas 2", so swapping a
// word here would misreport the score to a listener.
constexpr Total kForm10Totals[]{
    {.number = "Label3", .word = "Label1", .counts = Counted::RightAnswers},
    {.number = "Label4", .word = "Label2", .counts = Counted::WrongAnswers},
};

// Position is identity: Form1 is slot 0 and Form10 slot 9, so inserting a row shifts the id of
// every later one. Each row is wrapped in ScreenKind because std::array deduces its element type
// and needs all its elements to have the same one. An empty tabOrder marks a screen without
// buttons.
constexpr std::array kChain{
    ScreenKind{Title{
        .screen = {.name = "Form1", .client = {734, 575}, .background = kTitleGrey, .controls = kForm1Controls,
                   .tabOrder = {}, .forward = "Image2", .readOnArrival = kForm1Arrival},
    }},
    ScreenKind{ChoiceQuestion{
        .screen = {.name = "Form2", .client = {731, 575}, .controls = kForm2Controls, .tabOrder = kForm2Options,
                   .forward = "Image2", .readOnArrival = kForm2Arrival,
                   .overlaps = kForm2Overlaps},
        .verdict = saidIn("Label2"),
        .options = kForm2Options,
    }},
    ScreenKind{ChoiceQuestion{
        .screen = {.name = "Form3", .client = {732, 575}, .controls = kForm3Controls, .tabOrder = kForm3Options,
                   .forward = "Image4", .readOnArrival = kForm3Arrival,
                   .overlaps = kForm3Overlaps},
        .verdict = saidIn("Label2"),
        .options = kForm3Options,
    }},
    ScreenKind{ChoiceQuestion{
        .screen = {.name = "Form4", .client = {732, 575}, .controls = kForm4Controls, .tabOrder = kForm4Options,
                   .forward = "Image2", .readOnArrival = kForm4Arrival},
        .verdict = saidIn("Label2"),
        .options = kForm4Options,
    }},
    ScreenKind{ChoiceQuestion{
        .screen = {.name = "Form5", .client = {735, 575}, .controls = kForm5Controls, .tabOrder = kForm5Options,
                   .forward = "Image4", .readOnArrival = kForm5Arrival,
                   .overlaps = kForm5Overlaps},
        .verdict = saidIn("Label2"),
        .options = kForm5Options,
    }},
    ScreenKind{ChoiceQuestion{
        .screen = {.name = "Form6", .client = {735, 577}, .controls = kForm6Controls, .tabOrder = {},
                   .forward = "Image4", .readOnArrival = kForm6Arrival,
                   .overlaps = kForm6Overlaps},
        .verdict = saidIn("Label2"),
        .options = kForm6Options,
    }},
    ScreenKind{TypedQuestion{
        .screen = {.name = "Form7", .client = {734, 580}, .controls = kForm7Controls, .tabOrder = kForm7TabOrder,
                   .forward = "Image4", .readOnArrival = kForm7Arrival},
        .verdict = saidIn("Label2"),
        .replyButton = "Command1",
        .expected = "dentistas",
        .dialogTitle = "ingresos",
        .prompt = "ingresa la respuesta",
    }},
    ScreenKind{ChoiceQuestion{
        .screen = {.name = "Form8", .client = {730, 580}, .controls = kForm8Controls, .tabOrder = {},
                   .forward = "Image4", .readOnArrival = kForm8Arrival},
        .verdict = saidIn("Label2"),
        .options = kForm8Options,
    }},
    ScreenKind{ChoiceQuestion{
        .screen = {.name = "Form9", .client = {735, 580}, .controls = kForm9Controls, .tabOrder = kForm9Options,
                   .forward = "Image4", .readOnArrival = kForm9Arrival},
        .verdict = saidIn("Label2"),
        .options = kForm9Options,
    }},
    ScreenKind{Statistics{
        .screen = {.name = "Form10", .client = {733, 580}, .controls = kForm10Controls, .tabOrder = kForm10TabOrder,
                   .forward = "Image2"},
        .totalsButton = "Command1",
        .totals = kForm10Totals,
    }},
};

// What the chain must hold, checked as it compiles, so a slip in a row is a build error.
constexpr bool everyNamedControlIsInItsTable()
{
    for (const ScreenKind &kind : kChain) {
        // The generic lambda is compiled once per kind, which lets each kind add checks for its
        // own fields to the shared ones.
        const bool found = std::visit(
            [](const auto &row) {
                const auto has = [&row](const char *name) { return ui::recordOf(row.screen.controls, name) != nullptr; };
                // The way on is required of every kind, the last screen included; there it is the
                // stop sign, Image2.
                bool all = has(row.screen.forward) && std::ranges::all_of(row.screen.tabOrder, has)
                           && std::ranges::all_of(row.screen.readOnArrival, has)
                           && std::ranges::all_of(row.screen.overlaps, [&has](const ui::Overlap &overlap) {
                                  return has(overlap.over) && has(overlap.under);
                              });
                using Row = std::decay_t<decltype(row)>;
                // This has to be if constexpr: a Title has no verdict or options, so an ordinary
                // if would not compile for it. The decay strips the const and the reference that
                // would make the type comparison fail.
                if constexpr (std::is_same_v<Row, ChoiceQuestion>)
                    all = all && has(row.verdict.label) && std::ranges::all_of(row.options, has);
                if constexpr (std::is_same_v<Row, TypedQuestion>)
                    all = all && has(row.verdict.label) && has(row.replyButton);
                if constexpr (std::is_same_v<Row, Statistics>)
                    all = all && has(row.totalsButton) && std::ranges::all_of(row.totals, [&has](const Total &total) {
                              return has(total.number) && has(total.word);
                          });
                return all;
            },
            kind);
        if (!found)
            return false;
    }
    return true;
}
static_assert(everyNamedControlIsInItsTable(), "a row names a control its table does not have");

constexpr bool everyChoiceHasOneRightOption()
{
    for (const ScreenKind &kind : kChain)
        if (const auto *choice = std::get_if<ChoiceQuestion>(&kind)) {
            // Two counts are needed. This one looks through the listed options, so a right answer
            // left out of the list gives 0, and one listed twice gives 2.
            const auto rightOptions = std::ranges::count_if(choice->options, [choice](const char *option) {
                const ui::ControlRecord *record = ui::recordOf(choice->screen.controls, option);
                // The null test keeps this check valid by itself when an option's name is not in
                // the table.
                return record && record->rightAnswer;
            });
            // This one looks through the whole table. If two controls are marked and only one is
            // listed, the first count is still 1, but this one is 2 and the row is rejected.
            const auto marked = std::ranges::count_if(choice->screen.controls,
                                                      [](const ui::ControlRecord &record) { return record.rightAnswer; });
            if (rightOptions != 1 || marked != 1)
                return false;
        }
    return true;
}
static_assert(everyChoiceHasOneRightOption(), "a choice question needs exactly one option marked right()");

// Pictures and labels take no focus: a focus order that names one would hand a picture
// question's first picture the focus, and a screen reader would read it in place of the window.
constexpr bool everyFocusOrderNamesButtonsAlone()
{
    for (const ScreenKind &kind : kChain) {
        const bool buttons = std::visit(
            [](const auto &row) {
                // An empty order passes, as all_of over nothing is true; the title screen and both
                // picture questions depend on that.
                return std::ranges::all_of(row.screen.tabOrder, [&row](const char *name) {
                    const ui::ControlRecord *record = ui::recordOf(row.screen.controls, name);
                    return record && record->kind == ui::Kind::Button;
                });
            },
            kind);
        if (!buttons)
            return false;
    }
    return true;
}
static_assert(everyFocusOrderNamesButtonsAlone(), "a focus order (tabOrder) names a picture or a label: list buttons alone");

// titleScreen() and statisticsScreen() return the first and last slots without looking at the
// kind, so these two assertions are what make their answers correct when rows are moved.
static_assert(std::holds_alternative<Title>(kChain.front()), "the quiz opens on its title screen");
static_assert(std::holds_alternative<Statistics>(kChain.back()), "the last screen adds the counts up");

std::size_t slotOf(app::ScreenId id) { return static_cast<std::size_t>(id); }

} // namespace

std::span<const ScreenKind> chain() { return kChain; }

// at() throws std::out_of_range for an id past the last row; with ten rows, 0 to 9 are valid. The
// lookups by id below go through here and so share that limit.
const ScreenKind &kindOf(app::ScreenId id) { return kChain.at(slotOf(id)); }

// Works for every kind because each has a member named screen. The lambda's explicit return type
// matters: without it the description would be returned as a copy, and the reference handed to the
// caller would dangle.
const ui::ScreenDescription &description(app::ScreenId id)
{
    return std::visit([](const auto &kind) -> const ui::ScreenDescription & { return kind.screen; }, kindOf(id));
}

const char *nameOf(app::ScreenId id) { return description(id).name; }

app::ScreenId titleScreen() { return app::ScreenId{0}; }

// Follows the length of the chain: ten rows give slot 9.
app::ScreenId statisticsScreen() { return app::ScreenId{kChain.size() - 1}; }

std::optional<app::ScreenId> screenNamed(std::string_view name)
{
    // Compares characters, not pointers, and case counts: "Form3" gives slot 2, "form3" gives
    // none. The first match wins.
    for (std::size_t slot = 0; slot < kChain.size(); ++slot)
        if (name == nameOf(app::ScreenId{slot}))
            return app::ScreenId{slot};
    return std::nullopt;
}

const ChoiceQuestion *choiceQuestion(app::ScreenId id) { return std::get_if<ChoiceQuestion>(&kindOf(id)); }

const Verdict *verdictOf(app::ScreenId id)
{
    return std::visit(
        [](const auto &kind) -> const Verdict * {
            // Asks whether the kind has a verdict member rather than naming kinds, so a new kind
            // of question with a verdict is found without a change here. Title and Statistics have
            // none and give nullptr.
            if constexpr (requires { kind.verdict; })
                return &kind.verdict;
            return nullptr;
        },
        kindOf(id));
}

std::span<const app::ScreenId> questionScreens()
{
    // Built on the first call and kept, so the returned span stays valid and later calls do no
    // work.
    static const std::vector<app::ScreenId> questions = [] {
        std::vector<app::ScreenId> found;
        for (std::size_t slot = 0; slot < kChain.size(); ++slot) {
            const bool counts = std::visit(
                [](const auto &kind) {
                    // Chooses by the class that plays the row: TypedScreen derives from
                    // QuestionScreen, so Form7 is in, while TitleScreen derives straight from
                    // app::Screen, so Form1 is out. StatsScreen casts every screen listed here to
                    // QuestionScreen by reference, and that cast throws std::bad_cast if a screen
                    // is anything else.
                    return std::is_base_of_v<QuestionScreen, typename std::decay_t<decltype(kind)>::Screen>;
                },
                kChain[slot]);
            if (counts)
                found.push_back(app::ScreenId{slot});
        }
        return found;
    }();
    return questions;
}

} // namespace screens
