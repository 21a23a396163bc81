// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRgb>
#include <QSize>
#include <QString>

#include <optional>
#include <span>
#include <string_view>

namespace ui {

enum class Kind { Label, Button, Picture };
enum class Align { Left, Center };

// Which picture a control shows; its names are in ui/picture.h.
enum class Picture : unsigned char;

// Left, top, width, height in pixels at 96 dpi, from the client area's top-left corner.
struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Font size in tenths of a point (135 is 13.5 pt); 0 is the default dialog font.
using Decipoints = int;
inline constexpr Decipoints kDefaultFont = 0;

struct ControlRecord {
    const char *name;
    Kind kind;
    Box box;
    const char *caption = ""; // UTF-8; labels and buttons
    std::optional<QRgb> textColor = {};   // labels; standard text colour if unset
    std::optional<QRgb> background = {};  // labels: box colour; buttons: face colour
    Align align = Align::Left;            // labels
    Decipoints font = kDefaultFont;       // labels and buttons
    Picture picture{};                    // pictures: always given
    bool stretch = false;                 // pictures: fill the box instead of natural size
    bool clicks = false;                  // pictures: pressed like a button
    bool rightAnswer = false;             // an option of a question: the one right answer
    bool announced = false;               // labels: a screen reader reads out each new text
};

// Two controls of a screen whose boxes overlap on purpose, the one drawn over the other first.
// Any other overlap is a slip, which a test names.
struct Overlap {
    const char *over;
    const char *under;
};

struct ScreenDescription {
    const char *name;
    QSize client;
    std::optional<QRgb> background = {};
    std::span<const ControlRecord> controls; // topmost first
    std::span<const char *const> tabOrder;   // focus order of the buttons
    const char *forward;                     // the picture that moves on (or ends the quiz)
    // What a screen reader reads out after the caption as the window appears, in order: each
    // control by its accessible name, with its key if it has one.
    std::span<const char *const> readOnArrival = {};
    std::span<const Overlap> overlaps = {};
};

// What a screen shows of a text of its table, its question dialog's and its verdict's alike:
// they are all UTF-8.
inline QString text(const char *utf8) { return QString::fromUtf8(utf8); }

// The record of a control of the table; nullptr if it has none of that name.
constexpr const ControlRecord *recordOf(std::span<const ControlRecord> controls, std::string_view name)
{
    for (const ControlRecord &record : controls)
        if (name == record.name)
            return &record;
    return nullptr;
}

} // namespace ui
