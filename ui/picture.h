// SPDX-FileCopyrightText: 2026 The Quizarria developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Every picture compiled into the program, one entry each in the catalogue (ui/catalogue.cpp).
// Apart from ui/description.h, which declares the type alone: adding a picture rebuilds only
// what names pictures (the chain's tables, the catalogue, their tests).
namespace ui {

enum class Picture : unsigned char {
    LightningBolt,
    Arrow,
    StopSign,
    Banner,
    CharacterPortrait,
    Cover1,
    Cover2,
    Cover3,
    ActorPortrait,
    FilmStillA,
    FilmStillB,
    OtterSpirit,
    StagSpirit,
};

} // namespace ui
